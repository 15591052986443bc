#pragma once
// When the window shows the screen the headless back end showed. Screens are
// kept as `decode_screen --colours` prints them: per row its text, then a
// line of foreground and a line of background palette digits.
//
// The countdown (row 2, columns 32-45) runs on the real clock in the window
// and on the virtual clock headless, so where the expected screen shows it,
// the window must show a countdown of the right format there, of any value.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/window/screen_decoder.hpp"

namespace gv::e2e {

using window_test::DecodedScreen;

std::string ScreenFileText(const DecodedScreen& screen);
// Nothing when the text is not 30 rows of three lines.
std::optional<DecodedScreen> ParseScreenFile(std::string_view text);

// The seconds left that a countdown text (14 characters, as the timed input
// prints it) stands for; nothing when it is not of that format.
std::optional<int> CountdownSeconds(std::string_view text);

// One line per difference; none when `shown` is the `expected` screen.
std::vector<std::string> ScreenDifferences(const DecodedScreen& expected, const DecodedScreen& shown);

// Whether the text of row 1..30 matches a POSIX extended regular expression
// (the dialect of bash's =~).
bool RowMatches(const DecodedScreen& screen, int row, const std::string& pattern);

}  // namespace gv::e2e
