// The command table: which typed line does what, where.
#include <gtest/gtest.h>

#include <string>

#include "game/commands.hpp"
#include "game/rooms.hpp"
#include "game_session.hpp"

namespace gv::game_test {
namespace {

// What the screen shows: a room's or a text screen's heading name, or the
// help, inventory, farewell or victory screen.
std::string Showing(const GameSession& game) {
  // The checks run from the most specific screen to the most general. ShownRoom takes the first
  // row that starts with two underscores and holds other text, so the victory heading has to be
  // recognised before the fallback is reached.
  const headless::Session& session = game.session;
  if (session.Row(1) == "INVENTORY...") return "inventory";
  if (session.Row(4).find("Basic Controls") != std::string::npos) return "help";
  // rfind with position 0 is a prefix test: the row goes on after this text, so a whole-row
  // comparison would not match.
  if (session.Row(3).rfind(" Thank you for playing -Glaciera Vendoth-.", 0) == 0) return "farewell";
  if (session.Row(1).rfind("__Congratulations!", 0) == 0) return "victory";
  // The fallback covers rooms and headed text screens alike, for example "Frozen Riverbed" or
  // "Lantern", and gives "" when no row holds a heading.
  return game.ShownRoom();
}

// Cuts the name out of the stored heading. In "__Snow-Covered Ridge____" the last character that
// is not an underscore has index 19, and 19 - 1 = 18 is the length of the name after the two
// leading underscores.
std::string NameOf(int room) {
  const std::string heading = Shown(RoomAt(room).heading.View());
  return heading.substr(2, heading.find_last_not_of('_') - 1);
}

// Tells rooms from text screens by name alone. A text screen whose heading equalled a room's name
// would skip the closing check in the table test below.
bool IsRoomName(const std::string& name) {
  for (int room = 1; room <= kRoomCount; ++room) {
    if (NameOf(room) == name) return true;
  }
  return false;
}

// One row of the table: the room to walk to, the line typed there, and the result in the words
// that Showing returns.
struct CommandCase {
  int room;
  const char* typed;
  const char* shows;  // "" for the same room, drawn again
};

class Command : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Command, DoesWhatTheTableSays) {
  const CommandCase& command = GetParam();
  GameSession game;
  // Each case plays a new game, so no keycard or position carries over from another row. For room
  // 1 the walk types nothing, because the game starts there.
  game.Start().WalkTo(command.room).Enter(command.typed);
  const std::string expected = *command.shows ? command.shows : NameOf(command.room);
  // This assertion stops the case, since the key press below makes sense only while the expected
  // screen is up.
  ASSERT_EQ(Showing(game), expected) << "\"" << command.typed << "\" in room " << command.room;
  // A room is already back at its prompt, where the extra key would be typed into the line, and on
  // the farewell screen that key would end the game.
  if (expected == "farewell" || IsRoomName(expected)) return;
  // A text screen, which one new key closes: the same room follows.
  game.PressKey();
  EXPECT_EQ(Showing(game), NameOf(command.room)) << "after \"" << command.typed << "\"";
}

// Cases are named by their index because typed lines hold blanks and punctuation, which test names
// may not; a row added in the middle renumbers those after it. No case carries the keycard, so
// "use keycard" is expected to leave even room 43 as it is, and "examine keycard" in room 15 shows
// the page headed "Keycard", not "Key Card".
INSTANTIATE_TEST_SUITE_P(
    Table, Command,
    ::testing::Values(
        // Moves, every alias; a missing exit changes nothing.
        CommandCase{4, "n", "Abandoned Camp"}, CommandCase{4, "north", "Abandoned Camp"},
        CommandCase{4, "go north", "Abandoned Camp"}, CommandCase{1, "e", "Frozen Riverbed"},
        CommandCase{1, "east", "Frozen Riverbed"}, CommandCase{1, "GO EAST", "Frozen Riverbed"},
        CommandCase{1, "s", "Frozen Wasteland"}, CommandCase{1, "south", "Frozen Wasteland"},
        CommandCase{1, "Go South", "Frozen Wasteland"}, CommandCase{2, "w", "Snow-Covered Ridge"},
        CommandCase{2, "west", "Snow-Covered Ridge"}, CommandCase{2, "go west", "Snow-Covered Ridge"},
        CommandCase{1, "n", ""}, CommandCase{1, "w", ""}, CommandCase{25, "e", ""},
        // Blanks at either end are dropped; inner blanks are not.
        CommandCase{1, "   e", "Frozen Riverbed"}, CommandCase{1, "e    ", "Frozen Riverbed"},
        CommandCase{1, "  go east  ", "Frozen Riverbed"}, CommandCase{1, "go  east", ""},
        CommandCase{1, "goeast", ""}, CommandCase{1, "", ""}, CommandCase{1, "    ", ""},
        // Digits and punctuation never reach the line.
        CommandCase{1, "e1", "Frozen Riverbed"}, CommandCase{1, "e!", "Frozen Riverbed"},
        // Screens.
        CommandCase{1, "h", "help"}, CommandCase{1, "help", "help"}, CommandCase{1, "i", "inventory"},
        CommandCase{1, "inv", "inventory"}, CommandCase{1, "items", "inventory"},
        CommandCase{1, "inventory", "inventory"}, CommandCase{1, "examine lantern", "Lantern"},
        CommandCase{1, "examine pickaxe", "Pickaxe"}, CommandCase{1, "examine", ""},
        CommandCase{1, "examine lamp", ""},
        // Conditions on the room and the keycard.
        CommandCase{1, "examine keycard", ""}, CommandCase{15, "examine keycard", "Keycard"},
        CommandCase{1, "examine hologram", ""}, CommandCase{41, "examine hologram", ""},
        CommandCase{42, "examine hologram", "Hologram"}, CommandCase{1, "talk to hologram", ""},
        CommandCase{42, "talk to hologram", "Hologram"}, CommandCase{42, "talk hologram", ""},
        CommandCase{1, "take keycard", ""}, CommandCase{14, "take keycard", ""},
        CommandCase{43, "use keycard", ""}, CommandCase{43, "use key card", ""},
        // Quitting, from anywhere.
        CommandCase{1, "q", "farewell"}, CommandCase{1, "quit", "farewell"}, CommandCase{1, "exit", "farewell"},
        CommandCase{1, "END", "farewell"}, CommandCase{42, "  Quit ", "farewell"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return "Case" + std::to_string(info.index); });

// If the same "n" were matched again against the room just entered, one command would run through
// room 30 and end in the Frozen Wasteland.
TEST(Commands, AMoveEndsTheCommand) {
  GameSession game;
  game.Start().WalkTo(29).Enter("n");
  EXPECT_EQ(game.ShownRoom(), "Northern Lights Vista") << "room 30, although it has a north exit of its own";
  // This second move proves that room 30 does have the north exit, without which the check above
  // would show nothing.
  game.Enter("n");
  EXPECT_EQ(game.ShownRoom(), "Frozen Wasteland");
}

TEST(Commands, TakingTheKeycardShowsTheMessageUntilAKeyAndOnlyOnce) {
  GameSession game;
  game.Start().WalkTo(15);
  // Room 15 has four text lines: heading on row 18, text on rows 19 to 22, separator on row 23.
  // The keycard line then takes row 24 and pushes the prompt to row 25.
  EXPECT_EQ(game.session.Row(24), "-A sleek keycard is stinking out of the snow.");
  EXPECT_EQ(game.session.Row(25), ">");

  game.Enter("take keycard");
  EXPECT_EQ(game.session.PresentedRow(25), "> TAKE KEYCARD");
  EXPECT_EQ(game.session.PresentedRow(26), "-You take the Key Card.");
  game.PressKey();
  EXPECT_EQ(game.ShownRoom(), "Wolf Tracks");
  EXPECT_EQ(game.session.Row(23), std::string(79, '_'));
  EXPECT_EQ(game.session.Row(24), ">") << "no keycard line, prompt one row up";

  game.Enter("take keycard");
  EXPECT_EQ(game.ShownRoom(), "Wolf Tracks");
  // The prompt is now on row 24, so a second "You take" message would appear on row 25.
  EXPECT_EQ(game.session.Row(25), "") << "the second take does nothing";

  game.Enter("i");
  EXPECT_EQ(game.session.Row(5), "-A sleek old security issue keycard.");
}

TEST(Commands, ExamineKeycardShowsTheScreensOfWhereItIsAndWhoHasIt) {
  GameSession game;
  game.Start().WalkTo(15).Enter("take keycard").PressKey();

  game.Enter("examine keycard");
  // The headings differ by one blank: "Key Card" is the carried card's page, "Keycard" the page
  // for the one in the snow.
  EXPECT_EQ(game.ShownRoom(), "Key Card") << "the carried card first";
  game.PressKey();
  EXPECT_EQ(game.ShownRoom(), "Keycard") << "then, in room 15, the one in the snow";
  game.PressKey();
  EXPECT_EQ(game.ShownRoom(), "Wolf Tracks");

  // Away from room 15 just the carried card's page is left, so one key leads back to the room.
  game.WalkTo(14).Enter("examine keycard");
  EXPECT_EQ(game.ShownRoom(), "Key Card");
  game.PressKey();
  EXPECT_EQ(game.ShownRoom(), "Snow-Covered Cabin");
}

TEST(Commands, UsingTheKeycardWinsOnlyInTheStorageRoom) {
  GameSession game;
  // The card is tried in room 42 first. The same card then wins in room 43, so the failed try
  // neither used it up nor came from not having it.
  game.Start().WalkTo(15).Enter("take keycard").PressKey().WalkTo(42).Enter("use keycard");
  EXPECT_EQ(game.ShownRoom(), "Abandoned Lab");
  game.WalkTo(43).Enter("use keycard");
  EXPECT_EQ(Showing(game), "victory");

  // The first game has reached its ending, so the spelling with a blank needs a game of its own.
  GameSession other;
  other.Start().WalkTo(15).Enter("take keycard").PressKey().WalkTo(43).Enter("use key card");
  EXPECT_EQ(Showing(other), "victory");
}

// The two inner blanks survive, which is why "go  east" matches no command in the table above.
TEST(Commands, NormaliseUpperCasesAndTrimsOnlyTheEnds) {
  EXPECT_EQ(NormaliseCommand("  go  north  "), "GO  NORTH");
  EXPECT_EQ(NormaliseCommand("   "), "");
  EXPECT_EQ(NormaliseCommand("Examine Keycard"), "EXAMINE KEYCARD");
}

}  // namespace
}  // namespace gv::game_test
