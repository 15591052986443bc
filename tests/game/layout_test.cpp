// The exact layout of every stored text: each room's line count, leading
// blanks and widths, and those of every full-screen story text. Widths are
// screen cells (Windows-1252 bytes). A failure names the text, the line, and
// the expected and actual width.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "game/rooms.hpp"
#include "game/screen_texts.hpp"
#include "game/screens.hpp"

namespace gv {
namespace {

// How a line may end. kSome and kAny differ in one case: text that reaches the full width breaks
// kSome but satisfies kAny.
enum class Trailing {
  kNone,  // the line ends with its last word
  kSome,  // filled out: at least one trailing blank
  kAny,   // filled out to its width: trailing blanks where the text is shorter
};

// Both widths count the whole line, leading and trailing blanks included. Equal values demand one
// exact width.
struct LineRule {
  std::size_t min_width;
  std::size_t max_width;
  Trailing trailing;
};

constexpr LineRule FilledTo(std::size_t width) { return {width, width, Trailing::kAny}; }
constexpr LineRule PaddedTo(std::size_t width) { return {width, width, Trailing::kSome}; }
constexpr LineRule Exactly(std::size_t width) { return {width, width, Trailing::kNone}; }
// The minimum of 1 rules out an empty line; the text may stop anywhere up to max_width but must
// not be followed by blanks.
constexpr LineRule EndsWithWord(std::size_t max_width) { return {1, max_width, Trailing::kNone}; }

// Windows-1252 punctuation beyond ASCII that the texts may use.
constexpr char kApostrophe = '\x92', kOpenQuote = '\x93', kCloseQuote = '\x94', kEmDash = '\x97', kEllipsis = '\x85';
const std::set<char> kRoomPunctuation = {kApostrophe, kOpenQuote, kCloseQuote, kEmDash, kEllipsis};
// Curly double quotes are missing here, so they are accepted in room, prologue and victory texts
// but not on the examine screens.
const std::set<char> kExaminePunctuation = {kApostrophe, kEmDash, kEllipsis};

// Looked up with at(), which throws for a room without an entry, so a new room needs its count
// added here.
const std::map<int, std::size_t> kRoomLineCounts = {
    {1, 6},  {2, 6},  {3, 5},  {4, 5},  {5, 5},  {6, 5},  {7, 5},  {8, 5},  {9, 5},  {10, 5},
    {11, 5}, {12, 5}, {13, 5}, {14, 5}, {15, 4}, {16, 5}, {17, 5}, {18, 5}, {19, 5}, {20, 5},
    {21, 4}, {22, 5}, {23, 4}, {24, 4}, {25, 4}, {26, 4}, {27, 4}, {28, 4}, {29, 4}, {30, 5},
    {31, 12}, {32, 8}, {33, 5}, {34, 5}, {35, 4}, {36, 5}, {37, 5}, {38, 4}, {39, 4}, {40, 4},
    {41, 4}, {42, 8}, {43, 4}, {44, 5}, {45, 4}, {46, 8}, {47, 4}, {48, 4}, {49, 4}, {50, 4},
    {51, 4}, {52, 4}, {53, 4}, {54, 4}, {55, 4}, {56, 4}, {57, 4}, {58, 4}, {59, 4}, {60, 4},
    {61, 4}, {62, 4}, {63, 3}, {64, 9}, {65, 9}, {66, 8}, {67, 9}, {68, 8}, {69, 9}, {70, 9},
};

// The few lines of the rooms from 31 on that are filled out with blanks.
const std::map<std::pair<int, std::size_t>, std::size_t> kFilledLinesFrom31 = {
    {{31, 3}, 79}, {{31, 4}, 79}, {{32, 1}, 79}, {{32, 2}, 79}, {{38, 1}, 79},
    {{48, 1}, 79}, {{52, 1}, 79}, {{55, 1}, 79}, {{36, 5}, 78}, {{37, 1}, 80},
};

LineRule RoomLineRule(int room, std::size_t line, std::size_t line_count) {
  // Every line of room 7 has its own width. at() throws for a sixth line instead of reading past
  // the array.
  if (room == 7) return Exactly(std::array<std::size_t, 5>{79, 73, 78, 78, 58}.at(line - 1));
  // The condition before the question mark is the whole "or" expression. In these two lines the
  // text itself reaches column 80, so they have no trailing blank, unlike the other lines of these
  // rooms.
  if (room <= 10) return (room == 2 && line == 5) || (room == 6 && line == 3) ? Exactly(80) : PaddedTo(80);
  if (room == 27) return FilledTo(78);
  if (room == 12 || (room >= 28 && room <= 30)) {
    if (line < line_count) return FilledTo(79);
    return room == 12 ? Exactly(24) : EndsWithWord(79);
  }
  if (room <= 26 || room == 34 || room == 35) return FilledTo(79);
  const auto filled = kFilledLinesFrom31.find({room, line});
  return filled != kFilledLinesFrom31.end() ? PaddedTo(filled->second) : EndsWithWord(79);
}

// For "ab  " the last text character has index 1, so 4 - 1 - 1 = 2. A line without text counts as
// blank throughout.
std::size_t TrailingBlanks(std::string_view line) {
  const std::size_t last = line.find_last_not_of(' ');
  return last == std::string_view::npos ? line.size() : line.size() - last - 1;
}

// Checks one line; reports each broken rule under `where`.
void CheckLine(const std::string& where, std::string_view line, LineRule rule, std::size_t leading_blanks,
               const std::set<char>& punctuation) {
  // The checks below are independent and none ends the function, so one line can report several
  // broken rules at once.
  const std::size_t width = line.size();
  if (width < rule.min_width || width > rule.max_width) {
    if (rule.min_width == rule.max_width) {
      ADD_FAILURE() << where << ": expected width " << rule.max_width << ", actual " << width;
    } else {
      ADD_FAILURE() << where << ": expected width " << rule.min_width << " to " << rule.max_width << ", actual "
                    << width;
    }
  }
  // An empty or blank line gives npos here, which never equals the expected indent, so it is
  // reported too.
  if (line.find_first_not_of(' ') != leading_blanks) {
    ADD_FAILURE() << where << ": expected exactly " << leading_blanks << " leading blanks, then text; actual "
                  << line.find_first_not_of(' ') << " (width " << width << ")";
  }
  const std::size_t trailing = TrailingBlanks(line);
  if (rule.trailing == Trailing::kNone && trailing != 0) {
    ADD_FAILURE() << where << ": expected to end with its last word at width " << width - trailing
                  << ", actual width " << width << " with " << trailing << " trailing blanks";
  }
  if (rule.trailing == Trailing::kSome && trailing == 0) {
    ADD_FAILURE() << where << ": expected to be filled out with trailing blanks to width " << rule.max_width
                  << ", actual text runs to its end at width " << width;
  }
  for (char byte : line) {
    // Where char is signed, bytes such as 0x97 are negative; the cast gives the 151 needed for the
    // range test and the message. The punctuation set holds plain char, so it is searched with the
    // uncast byte.
    const auto code = static_cast<unsigned char>(byte);
    if ((code >= 32 && code < 127) || punctuation.count(byte) != 0) continue;
    ADD_FAILURE() << where << ": character 0x" << std::hex << int{code} << std::dec << " not allowed (width "
                  << width << ")";
  }
}

TEST(TextLayout, EveryRoomHasItsLineCountAndWidths) {
  for (int room = 1; room <= kRoomCount; ++room) {
    const std::span<const Cp1252Line> lines = RoomAt(room).Lines();
    const std::size_t expected_count = kRoomLineCounts.at(room);
    EXPECT_EQ(lines.size(), expected_count) << "room " << room << ": text line count";
    // The loop runs over the stored lines even when their count is wrong, and expected_count, not
    // the actual size, decides which line has the last line's rule.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string where = "room " + std::to_string(room) + " line " + std::to_string(i + 1);
      CheckLine(where, lines[i].View(), RoomLineRule(room, i + 1, expected_count), 4, kRoomPunctuation);
    }
  }
}

TEST(TextLayout, EveryRoomHeadingAndSeparatorHasItsWidth) {
  for (int room = 1; room <= kRoomCount; ++room) {
    const Room& stored = RoomAt(room);
    // Heading and separator widths are separate rules: room 37 has a heading of 80 over a
    // separator of 79, and room 27 a heading of 78 over one of 79.
    const std::size_t heading_width = room == 27 ? 78 : (room <= 10 || room == 37) ? 80 : 79;
    const std::size_t separator_width = room <= 10 ? 80 : 79;
    EXPECT_EQ(stored.heading.size, heading_width) << "room " << room << " heading";
    EXPECT_EQ(stored.heading.View().substr(0, 2), "__") << "room " << room << " heading";
    EXPECT_EQ(stored.separator.View(), std::string(separator_width, '_')) << "room " << room << " separator";
  }
  // Rooms 41 and 67 share one heading, so a heading read from the screen does not always identify
  // a single room.
  EXPECT_EQ(RoomAt(41).heading.View(), RoomAt(67).heading.View()) << "two rooms called Infirmary";
  EXPECT_EQ(kKeycardLine.size(), 45u);
}

// lines and punctuation only refer to data held elsewhere, which must outlive this object; the
// stored texts and the sets above do. The number of rules doubles as the expected number of lines.
struct ScreenText {
  const char* name;
  std::span<const Cp1252Line> lines;
  std::vector<LineRule> rules;  // one per line
  const std::set<char>* punctuation;
};

std::vector<LineRule> Repeat(LineRule rule, std::size_t count) { return std::vector<LineRule>(count, rule); }

// Appends the rule of a last line that differs: Then(Repeat(story, 6), Exactly(55)) describes
// seven lines, six filled to 79 and a seventh of 55.
std::vector<LineRule> Then(std::vector<LineRule> rules, LineRule last) {
  rules.push_back(last);
  return rules;
}

// The carried keycard's lines may have any width from 2 to 79, where 2 is the one leading blank
// and at least one character of text.
std::vector<ScreenText> ScreenTexts() {
  const LineRule story = FilledTo(79);
  return {
      {"lantern screen", kLanternLines, Repeat(story, 6), &kExaminePunctuation},
      {"pickaxe screen", kPickaxeLines,
       {Exactly(79), Exactly(73), Exactly(79), Exactly(79), Exactly(76), Exactly(76), Exactly(69), Exactly(63)},
       &kExaminePunctuation},
      {"carried keycard screen", kCarriedKeycardLines, Repeat({2, 79, Trailing::kAny}, 8), &kExaminePunctuation},
      {"keycard in the snow screen", kKeycardInSnowLines, Then(Repeat(story, 6), Exactly(55)), &kExaminePunctuation},
      {"hologram examined screen", kHologramExaminedLines, Then(Repeat(story, 11), Exactly(57)),
       &kExaminePunctuation},
      {"hologram talk screen", kHologramTalkLines, Then(Repeat(story, 5), Exactly(44)), &kExaminePunctuation},
      {"prologue first block", kPrologueFirstLines, Repeat(story, 9), &kRoomPunctuation},
      {"prologue second block", kPrologueSecondLines, Repeat(story, 2), &kRoomPunctuation},
      {"victory first block", kVictoryFirstLines, Repeat(story, 6), &kRoomPunctuation},
      {"victory second block", kVictorySecondLines, Repeat(story, 6), &kRoomPunctuation},
      {"victory third block", kVictoryThirdLines, Repeat(story, 4), &kRoomPunctuation},
  };
}

TEST(TextLayout, EveryScreenTextHasItsLineCountAndWidths) {
  for (const ScreenText& text : ScreenTexts()) {
    EXPECT_EQ(text.lines.size(), text.rules.size()) << text.name << ": text line count";
    // Stops at the shorter of the two lists: a wrong line count is already reported above and must
    // not lead to an index past the end of either.
    for (std::size_t i = 0; i < std::min(text.lines.size(), text.rules.size()); ++i) {
      const std::string where = std::string(text.name) + " line " + std::to_string(i + 1);
      // Full-screen texts are indented by one blank, room texts by four.
      CheckLine(where, text.lines[i].View(), text.rules[i], 1, *text.punctuation);
    }
  }
  std::size_t dashes = 0;
  // Each comparison adds 0 or 1, so the sum is the number of em dashes in the line.
  for (char byte : kPrologueFirstLines[5].View()) dashes += byte == kEmDash;
  EXPECT_EQ(dashes, 1u) << "prologue first block line 6 holds one em dash";
}

TEST(TextLayout, ExamineScreenHeadingsAreFilledOutTo79) {
  const std::pair<ExamineSubject, std::string_view> headings[] = {
      {ExamineSubject::kLantern, "__Lantern"},           {ExamineSubject::kPickaxe, "__Pickaxe"},
      {ExamineSubject::kCarriedKeycard, "__Key Card"},   {ExamineSubject::kKeycardInSnow, "__Keycard"},
      {ExamineSubject::kHologramExamined, "__Hologram"}, {ExamineSubject::kHologramTalk, "__Hologram"},
  };
  for (const auto& [subject, start] : headings) {
    // The underscores make up the rest of the 79 columns: "__Lantern" has 9 characters and gets
    // 70. The two hologram pages share one heading, so it cannot tell them apart on the screen.
    EXPECT_EQ(ExaminePageOf(subject).heading.View(), std::string(start) + std::string(79 - start.size(), '_'));
  }
}

// Joins the lines for a search that ignores case. The added blank keeps the last word of one line
// from running into the first of the next, and the cast is needed because tolower is undefined for
// negative char values.
std::string LowerCase(std::span<const Cp1252Line> lines) {
  std::string text;
  for (const Cp1252Line& line : lines) {
    for (char byte : line.View()) text.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(byte))));
    text.push_back(' ');
  }
  return text;
}

// The searches match parts of words too, so "discard" in room 43 would fail the check for "card".
// A phrase split over two lines is not found, because the indent of the second line comes between
// its words.
TEST(TextContent, OnlyItsOwnRoomNamesTheHologramAndNoRoomTextTheKeycard) {
  for (int room = 1; room <= kRoomCount; ++room) {
    const std::string text = LowerCase(RoomAt(room).Lines());
    EXPECT_EQ(text.find("keycard"), std::string::npos) << "room " << room;
    EXPECT_EQ(text.find("key card"), std::string::npos) << "room " << room;
    if (room != 42) {
      EXPECT_EQ(text.find("hologram"), std::string::npos) << "room " << room;
    }
  }
  // Room 43 is where using the keycard wins; its text must not mention the card or anything to put
  // it in.
  const std::string storage = LowerCase(RoomAt(43).Lines());
  for (const char* word : {"card", "slot", "reader", "keypad"}) {
    EXPECT_EQ(storage.find(word), std::string::npos) << "room 43 names \"" << word << "\"";
  }
  const std::string talk = LowerCase(kHologramTalkLines);
  for (const char* word : {"card", "room", "storage"}) {
    EXPECT_EQ(talk.find(word), std::string::npos) << "the hologram talks of \"" << word << "\"";
  }
}

}  // namespace
}  // namespace gv
