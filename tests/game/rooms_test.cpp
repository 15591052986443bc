// Room descriptions on the screen: rooms 1 and 15 word for word, rooms of
// every height row by row (the tall ones scroll), and the examine and talk
// screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/rooms.hpp"
#include "game/screens.hpp"
#include "game_session.hpp"

namespace gv::game_test {
namespace {

using Rows = std::vector<std::string>;

// Widens text with blanks on the right. The max keeps resize from cutting a text that is already
// longer than width, so an overlong expected line still shows up as a mismatch.
std::string Padded(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

// Copies the room's lines with their trailing blanks intact, so the word-for-word tests also pin
// the stored width. PrintedLines trims the same lines, because there only what is visible counts.
std::vector<std::string> StoredLines(int room) {
  std::vector<std::string> lines;
  for (const Cp1252Line& line : RoomAt(room).Lines()) lines.emplace_back(line.View());
  return lines;
}

TEST(RoomText, RoomOneWordForWord) {
  const char* text[] = {
      "You're standing atop a snow-covered ridge. The wind howls fiercely, sending",
      "plumes of snow swirling into the sky like ghostly phantoms. From here, you",
      "can barely make out the darker outline of a distant ice field to the north.",
      "The ground beneath you feels treacherously soft, as though hiding something",
      "from view. Snow crunches underfoot, unnervingly loud in the vast, empty",
      "silence of the Arctic night.",
  };
  std::vector<std::string> expected;
  // Each line is indented four blanks and filled to 80 columns. The heading and separator below
  // are 80 wide too: "__Snow-Covered Ridge" is 20 characters, plus 60 underscores.
  for (const char* line : text) expected.push_back(Padded("    " + std::string(line), 80));
  EXPECT_EQ(StoredLines(1), expected);
  EXPECT_EQ(RoomAt(1).heading.View(), "__Snow-Covered Ridge" + std::string(60, '_'));
  EXPECT_EQ(RoomAt(1).separator.View(), std::string(80, '_'));
}

TEST(RoomText, RoomFifteenWordForWord) {
  // This room is stored 79 columns wide, not 80 as room 1 is. The first line already fills all 79
  // with its indent, so it alone needs no padding.
  const std::vector<std::string> expected = {
      "    The snow here is marred by a set of fresh wolf tracks, leading off into the",
      Padded("    darkness. They are deep and well-defined, suggesting a large animal. You", 79),
      Padded("    can't shake the feeling of being watched, though the landscape around you", 79),
      Padded("    is quiet. A faint howl echoes in the distance, chilling you to the core.", 79),
  };
  EXPECT_EQ(StoredLines(15), expected);
  EXPECT_EQ(RoomAt(15).heading.View(), "__Wolf Tracks" + std::string(66, '_'));
  EXPECT_EQ(RoomAt(15).separator.View(), std::string(79, '_'));
  EXPECT_EQ(kKeycardLine, "-A sleek keycard is stinking out of the snow.");
}

// The whole picture as drawn, before any scrolling: the header, the room
// and the prompt, one printed line a row.
Rows PrintedLines(int room, std::string_view compass_letters) {
  Rows lines(5);
  lines.insert(lines.end(), {"            +----------------------------+", "            ¦     GLACIERA VENDOTH       ¦",
                             "            +----------------------------+", "", "", ""});
  for (const std::string& row : CompassRows(compass_letters)) lines.push_back(row);
  lines.insert(lines.end(), {"", "If you are stuck just type HELP.", ""});
  lines.push_back(Shown(RoomAt(room).heading.View()));
  for (const Cp1252Line& line : RoomAt(room).Lines()) lines.push_back(Shown(line.View()));
  lines.push_back(Shown(RoomAt(room).separator.View()));
  lines.push_back(">");
  // Stored lines carry padding and screen rows are compared without trailing blanks, so the
  // padding has to go here or equal-looking rows would differ.
  for (std::string& line : lines) line = TrimRight(line);
  return lines;
}

// The screen those lines leave: rows 1 to 29 scroll, row 30 stays empty.
Rows OnScreen(const Rows& printed, int extra_scroll) {
  // Rows start out empty, so whatever the printed lines don't reach is expected blank, row 30
  // included.
  Rows rows(30);
  // The size is cast to int before 29 is subtracted; in unsigned arithmetic a short picture would
  // wrap to a huge scroll. Room 31 prints 32 lines, so it scrolls 3 and its first three lines are
  // lost. extra_scroll adds the row that the echo pushes up while the player types.
  const int scroll = std::max<int>(0, static_cast<int>(printed.size()) - 29) + extra_scroll;
  for (int row = 1; row <= 29; ++row) {
    const int line = row - 1 + scroll;
    // With 29 lines and one extra scroll, row 29 asks for index 29, which is past the end, and so
    // stays blank.
    if (line < static_cast<int>(printed.size())) rows[static_cast<std::size_t>(row - 1)] = printed[line];
  }
  return rows;
}

// Page 1 holds the picture the line editor saved as it began.
Rows DrawnRows(GameSession& game) {
  Rows rows = headless::FrameRows(game.session.Screen().PageSnapshot(1));
  for (std::string& row : rows) row = TrimRight(row);
  return rows;
}

struct RoomScreenCase {
  int room;
  const char* compass;
  int prompt_row;  // as drawn
};

class RoomScreen : public ::testing::TestWithParam<RoomScreenCase> {};

// Checks the same room twice: first the saved picture on page 1, then the rows presented once
// something is typed, which differ by the echo, the clock and possibly one scroll.
TEST_P(RoomScreen, IsDrawnRowByRowAndShownWhileTyping) {
  const RoomScreenCase& room = GetParam();
  GameSession game;
  game.Start().WalkTo(room.room);
  const Rows printed = PrintedLines(room.room, room.compass);

  const Rows drawn = OnScreen(printed, 0);
  EXPECT_EQ(DrawnRows(game), drawn) << "room " << room.room << " as drawn";
  // Ties the computed picture to a prompt row written out by hand, so a wrong line count in
  // PrintedLines or in the room's text can't go unnoticed.
  EXPECT_EQ(drawn[static_cast<std::size_t>(room.prompt_row - 1)], ">");

  // While typing, a prompt on row 29 makes every pass's echo scroll once.
  game.session.Type("look").Run();
  Rows shown = OnScreen(printed, room.prompt_row == 29 ? 1 : 0);
  // Replaces whole rows equal to ">", so only the prompt row changes and a ">" inside other text
  // would be left alone.
  std::replace(shown.begin(), shown.end(), std::string(">"), std::string("> LOOK"));
  // The time left is taken from the screen instead of being predicted. Only its start is checked:
  // the sixth character is the hundreds digit of the minutes, so at least 100 must remain.
  const std::string clock = game.session.FullRow(2).substr(31, 14);
  EXPECT_EQ(clock.substr(0, 6), " [   1") << "the clock in columns 32 to 45";
  // Row 2 may be blank or shorter than the clock's place, and replace throws if its start lies
  // past the end. Padding to 45 makes columns 32 to 45 exist; text beyond column 45 is kept.
  shown[1] = TrimRight(Padded(shown[1], 45).replace(31, 14, clock));
  for (int row = 1; row <= 30; ++row) {
    EXPECT_EQ(game.session.PresentedRow(row), shown[static_cast<std::size_t>(row - 1)])
        << "room " << room.room << " while typing, row " << row;
  }
}

// The prompt rows cover pictures with room to spare (23, 26, 28), one that exactly fills 29 rows
// without scrolling (room 64) and one that is three lines too tall (room 31).
INSTANTIATE_TEST_SUITE_P(EveryHeight, RoomScreen,
                         ::testing::Values(RoomScreenCase{63, "WE", 23}, RoomScreenCase{1, "ES", 26},
                                           RoomScreenCase{42, "NWS", 28}, RoomScreenCase{64, "WE", 29},
                                           RoomScreenCase{31, "NS", 29}),
                         [](const ::testing::TestParamInfo<RoomScreenCase>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, which the room number ensures.
                           return "Room" + std::to_string(info.param.room);
                         });

TEST(TallRooms, RoomSixtyFourShowsOneRowHigherWhileTyping) {
  GameSession game;
  game.Start().WalkTo(64);
  EXPECT_EQ(DrawnRows(game)[5], "            +----------------------------+") << "nothing scrolled while drawing";
  EXPECT_EQ(DrawnRows(game)[28], ">");
  // One letter is enough to scroll: the box top goes from row 6 to 5, the heading from 18 to 17
  // and the prompt from 29 to 28.
  game.session.Type("n").Run();
  EXPECT_EQ(game.session.PresentedRow(5), "            +----------------------------+");
  EXPECT_EQ(game.session.PresentedRow(17), "__Frozen Foyer" + std::string(65, '_'));
  EXPECT_EQ(game.session.PresentedRow(28), "> N");
  EXPECT_EQ(game.session.PresentedRow(29), "");
}

// Drawing moves the box top from row 6 to row 3, and the echo's scroll then takes it to row 2,
// where the clock is drawn.
TEST(TallRooms, RoomThirtyOneScrollsThreeRowsAndTheClockOverwritesTheTitleBox) {
  GameSession game;
  game.Start().WalkTo(31);
  const Rows drawn = DrawnRows(game);
  EXPECT_EQ(drawn[2], "            +----------------------------+");
  EXPECT_EQ(drawn[12], "If you are stuck just type HELP.");
  EXPECT_EQ(drawn[14], "__Frozen Wasteland" + std::string(61, '_'));
  EXPECT_EQ(drawn[27], std::string(79, '_'));
  EXPECT_EQ(drawn[28], ">");
  game.session.Type("s").Run();
  const std::string clock = game.session.FullRow(2).substr(31, 14);
  // The box's top edge is 42 columns wide. Its first 31 survive, and the clock covers the rest,
  // corner included, ending at column 45.
  EXPECT_EQ(game.session.PresentedRow(2), "            +------------------" + clock);
  EXPECT_EQ(game.session.PresentedRow(28), "> S");
}

// name becomes part of the test's name and of its failure messages, so it has no blanks. room is
// where the command has to be given, and subject picks the page expected in answer.
struct ExamineCase {
  const char* name;
  int room;
  const char* command;
  ExamineSubject subject;
};

class TextScreenRows : public ::testing::TestWithParam<ExamineCase> {};

TEST_P(TextScreenRows, ShowHeadingAndLinesFromRowOne) {
  const ExamineCase& screen = GetParam();
  GameSession game;
  game.Start().WalkTo(screen.room).Enter(screen.command);
  const ExaminePage& page = ExaminePageOf(screen.subject);
  // Expecting all 30 rows, blank ones too, makes the test fail if anything of the room's picture
  // is left below the page.
  Rows expected(30);
  expected[0] = Shown(page.heading.View());
  for (std::size_t i = 0; i < page.lines.size(); ++i) expected[1 + i] = Shown(page.lines[i].View());
  for (int row = 1; row <= 30; ++row) {
    EXPECT_EQ(game.session.PresentedRow(row), expected[static_cast<std::size_t>(row - 1)])
        << screen.name << " row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TextScreenRows,
    ::testing::Values(ExamineCase{"Lantern", 1, "examine lantern", ExamineSubject::kLantern},
                      ExamineCase{"Pickaxe", 1, "examine pickaxe", ExamineSubject::kPickaxe},
                      ExamineCase{"KeycardInSnow", 15, "examine keycard", ExamineSubject::kKeycardInSnow},
                      ExamineCase{"HologramExamined", 42, "examine hologram", ExamineSubject::kHologramExamined},
                      ExamineCase{"HologramTalk", 42, "talk to hologram", ExamineSubject::kHologramTalk}),
    [](const ::testing::TestParamInfo<ExamineCase>& info) { return info.param.name; });

TEST(TextScreens, HelpAndInventoryRowByRow) {
  GameSession game;
  game.Start().Enter("help");
  // The box is 79 columns wide: texts are padded to 78 and closed with one backslash. The
  // "Examine" row fills the width by itself, so it isn't padded.
  const Rows help = {
      "",
      std::string(79, '_'),
      "\\" + std::string(77, ' ') + "\\",
      Padded("\\ Glaciera Vendoth -- Basic Controls", 78) + "\\",
      "\\" + std::string(77, ' ') + "\\",
      Padded("\\ North, South, East, or West - Move in available location", 78) + "\\",
      "\\ Examine - Item or Object    - Allows the player to examine an item or object\\",
      Padded("\\ Use - Item                  - Use and item", 78) + "\\",
      Padded("\\ Take - Item                 - Take or move an Item", 78) + "\\",
      Padded("\\ Talk                        - Talk to another character", 78) + "\\",
      Padded("\\ inventory                   - View your inventory", 78) + "\\",
      Padded("\\ Help                        - Brings up this screen", 78) + "\\",
      Padded("\\ End                         - End's game", 78) + "\\",
      "\\" + std::string(77, ' ') + "\\",
      Padded("\\ *Everything from items, characters, and objects have a capital letter.*", 78) + "\\",
      std::string(79, '_'),
      "",
      "PRESS ANY KEY...",
  };
  for (int row = 1; row <= 30; ++row) {
    // The list holds 18 rows; the condition keeps the index inside it and expects rows 19 to 30 to
    // be blank.
    const std::string expected = row <= 18 ? help[static_cast<std::size_t>(row - 1)] : "";
    EXPECT_EQ(game.session.PresentedRow(row), expected) << "help row " << row;
  }

  // The help screen waits for a key, so PressKey has to come before the next command can be typed
  // at a prompt.
  game.PressKey().Enter("inventory");
  const Rows inventory = {"INVENTORY...", "", "-An old dented tin lantern to vanquish the darkness.",
                          "-An old and trusty tool used by you for many years.", "", "PRESS ANY KEY..."};
  for (int row = 1; row <= 30; ++row) {
    const std::string expected = row <= 6 ? inventory[static_cast<std::size_t>(row - 1)] : "";
    EXPECT_EQ(game.session.PresentedRow(row), expected) << "inventory row " << row;
  }
}

}  // namespace
}  // namespace gv::game_test
