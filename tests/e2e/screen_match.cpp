/*
 * Compares a shown screen with an expected one, and reads and writes screens as text.
 * ScreenDifferences works on copies turned into one byte a cell, checks the countdown and masks it
 * in both, and then compares text, foreground and background row by row. The masking has to come
 * before that comparison, or two countdowns with different times would count as a difference.
 * RowMatches stays apart from this and searches the row's text as it was decoded.
 */
#include "tests/e2e/screen_match.hpp"

#include <regex.h>

#include <algorithm>
#include <sstream>

#include "platform/cp1252.hpp"
#include "platform/screen.hpp"

namespace gv::e2e {

namespace {

// Indexes count from 0, rows and columns on the screen from 1: cells 31 to 44 are columns 32 to
// 45.
constexpr std::size_t kCountdownRow = 2 - 1;
constexpr std::size_t kCountdownStart = 32 - 1;
constexpr std::size_t kCountdownWidth = 14;
constexpr int kTimeLimitSeconds = 120 * 60;
// The countdown text opens with a blank, so its bracket is the second cell.
constexpr std::size_t kBracketOffset = 1;
constexpr char kMasked = '#';
constexpr char kBlankForeground = '.';

// A number right-aligned in its field, without leading zeros.
std::optional<int> FieldNumber(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view digits = field.substr(first);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  // A lone "0" is a number, "05" is not.
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  // Cannot throw: there is at least one digit here, and the callers pass fields of four characters
  // at most.
  return std::stoi(std::string(digits));
}

// The rows as one byte a cell (Windows-1252), so that columns count cells.
DecodedScreen InCells(const DecodedScreen& screen) {
  DecodedScreen cells = screen;
  for (std::string& row : cells.rows) row = Utf8ToCp1252(row);
  return cells;
}

// Row 2's countdown cells, when the row shows one.
std::optional<std::string_view> CountdownOf(const DecodedScreen& cells) {
  // The result is a view into this row, so it must not be used once the row has been masked or
  // changed.
  const std::string_view row = cells.rows[kCountdownRow];
  if (row.size() < kCountdownStart + kCountdownWidth) return std::nullopt;
  const std::string_view countdown = row.substr(kCountdownStart, kCountdownWidth);
  if (!CountdownSeconds(countdown)) return std::nullopt;
  return countdown;
}

// The countdown's text set aside; its blank cells take the colour of its
// opening bracket, so that its glyphs' colours still count whatever the digits.
void MaskCountdown(DecodedScreen& screen) {
  // The mask is as wide as the countdown, so text behind it keeps its column and is still
  // compared.
  screen.rows[kCountdownRow].replace(kCountdownStart, kCountdownWidth, kCountdownWidth, kMasked);
  std::string& foregrounds = screen.foregrounds[kCountdownRow];
  const char bracket = foregrounds[kCountdownStart + kBracketOffset];
  for (std::size_t i = kCountdownStart; i < kCountdownStart + kCountdownWidth; ++i) {
    // With "120" in one screen and " 87" in the other, the cell of the "1" is a glyph here and a
    // blank there. Giving blanks the bracket's colour makes them equal, while a glyph in a wrong
    // colour still differs.
    if (foregrounds[i] == kBlankForeground) foregrounds[i] = bracket;
  }
}

void CompareLines(const char* what, int row, const std::string& expected, const std::string& shown,
                  std::vector<std::string>& differences) {
  if (expected == shown) return;
  // Each difference adds two entries, the wanted line and the shown one, turned back into UTF-8
  // for printing.
  differences.push_back("row " + std::to_string(row) + what + ": want '" + Cp1252ToUtf8(expected) + "'");
  differences.push_back(std::string(std::to_string(row).size() + 4, ' ') + "  got '" + Cp1252ToUtf8(shown) + "'");
}

// The countdown of the window, checked on its own, and both screens with it masked.
void SetCountdownsAside(DecodedScreen& expected, DecodedScreen& shown, std::vector<std::string>& differences) {
  if (!CountdownOf(expected)) return;
  // A shown row may end before column 32; the min keeps substr from throwing, and the message then
  // quotes an empty text.
  const std::string_view cells = std::string_view(shown.rows[kCountdownRow]).substr(
      std::min(kCountdownStart, shown.rows[kCountdownRow].size()), kCountdownWidth);
  const std::optional<std::string_view> countdown = CountdownOf(shown);
  if (!countdown) {
    differences.push_back("row 2: the countdown reads '" + Cp1252ToUtf8(cells) + "', not ' [  MMMM:SS  ]'");
    // Nothing is masked on this path, so row 2 is also reported by the full comparison.
    return;
  }
  // The limit itself passes: "120: 0" is 7200 seconds, "120: 1" is 7201 and is reported. Masking
  // still follows, so the rest of the row is checked.
  if (*CountdownSeconds(*countdown) > kTimeLimitSeconds) {
    differences.push_back("row 2: the countdown '" + std::string(*countdown) + "' is above the time limit");
  }
  MaskCountdown(expected);
  MaskCountdown(shown);
}

}  // namespace

std::string ScreenFileText(const DecodedScreen& screen) {
  std::string text;
  for (std::size_t row = 0; row < screen.rows.size(); ++row) {
    text += screen.rows[row] + '\n' + screen.foregrounds[row] + '\n' + screen.backgrounds[row] + '\n';
  }
  return text;
}

std::optional<DecodedScreen> ParseScreenFile(std::string_view text) {
  DecodedScreen screen;
  std::istringstream in{std::string(text)};
  std::string row, foregrounds, backgrounds;
  while (std::getline(in, row)) {
    if (!std::getline(in, foregrounds) || !std::getline(in, backgrounds)) return std::nullopt;
    // Colour lines need one digit a cell, as MaskCountdown indexes into them. The text line may be
    // of any length.
    if (foregrounds.size() != kScreenColumns || backgrounds.size() != kScreenColumns) return std::nullopt;
    screen.rows.push_back(row);
    screen.foregrounds.push_back(foregrounds);
    screen.backgrounds.push_back(backgrounds);
  }
  if (screen.rows.size() != kScreenRows) return std::nullopt;
  return screen;
}

// " [  MMMM:SS  ]".
std::optional<int> CountdownSeconds(std::string_view text) {
  // The size is tested first, which keeps the fixed positions below in range. " [   119:26  ]"
  // gives 119 * 60 + 26 = 7166.
  if (text.size() != kCountdownWidth || text.substr(0, 4) != " [  " || text[8] != ':' || text.substr(11) != "  ]") {
    return std::nullopt;
  }
  const std::optional<int> minutes = FieldNumber(text.substr(4, 4)), seconds = FieldNumber(text.substr(9, 2));
  if (!minutes || !seconds || *seconds >= 60) return std::nullopt;
  return *minutes * 60 + *seconds;
}

std::vector<std::string> ScreenDifferences(const DecodedScreen& expected, const DecodedScreen& shown) {
  std::vector<std::string> differences;
  DecodedScreen want = InCells(expected), got = InCells(shown);
  SetCountdownsAside(want, got, differences);
  // Both screens are indexed by the expected one's row count, so the shown one must have at least
  // as many rows.
  for (std::size_t row = 0; row < want.rows.size(); ++row) {
    const int number = static_cast<int>(row) + 1;
    CompareLines("", number, want.rows[row], got.rows[row], differences);
    CompareLines(" foreground", number, want.foregrounds[row], got.foregrounds[row], differences);
    CompareLines(" background", number, want.backgrounds[row], got.backgrounds[row], differences);
  }
  return differences;
}

bool RowMatches(const DecodedScreen& screen, int row, const std::string& pattern) {
  if (row < 1 || row > static_cast<int>(screen.rows.size())) return false;
  regex_t compiled;
  // A pattern that does not compile counts as no match. There is nothing to free in that case, so
  // regfree comes only after success.
  if (regcomp(&compiled, pattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0) return false;
  // The match may start anywhere in the row unless the pattern is anchored with ^ or $.
  const bool matches = regexec(&compiled, screen.rows[static_cast<std::size_t>(row - 1)].c_str(), 0, nullptr, 0) == 0;
  regfree(&compiled);
  return matches;
}

}  // namespace gv::e2e
