// Random sequences of screen operations, with any arguments, against the
// screen model. The sanitizers (and the library's bounds checks in the
// fuzz build) catch any cell written outside the grid; the rules below
// catch a cursor that leaves it or a row 30 that moves.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "platform/screen.hpp"

namespace gv::fuzz {
namespace {

enum class Operation : std::uint8_t {
  kPrint, kMoveCursor, kCopyPage, kClear, kClearRow, kSetColours,
  kMaxValue = kSetColours,
};

// Long enough to wrap and scroll the whole screen more than once.
constexpr std::size_t kLongestText = 3000;

// Mostly values near the grid, where the edge cases are; sometimes any int.
int AnyPosition(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return input.ConsumeIntegral<int>();
  return input.ConsumeIntegralInRange(-2, kScreenColumns + 3);
}

int AnyPage(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return input.ConsumeIntegral<int>();
  return input.ConsumeIntegralInRange(-1, 2);
}

bool SameRow(const Frame& a, const Frame& b, int row) {
  const auto begin = static_cast<std::ptrdiff_t>((row - 1) * kScreenColumns);
  return std::equal(a.begin() + begin, a.begin() + begin + kScreenColumns, b.begin() + begin);
}

// The window's renderer looks colours up in a 16-entry palette.
void RequirePaletteColours(const ScreenModel& screen) {
  for (int page = 0; page <= 1; ++page) {
    for (const Cell& cell : screen.Page(page)) {
      Require(cell.foreground <= 15 && cell.background <= 15, "cell colours within the palette 0..15");
    }
  }
}

// Printing from rows 1 to 29 scrolls rows 1 to 29 only: row 30 keeps its
// cells and the cursor never reaches it.
void PrintChecked(ScreenModel& screen, const std::string& text, bool line_end) {
  const bool above_last_row = screen.CursorRow() < kScreenRows;
  const Frame before = screen.Page(0);
  screen.Print(text, line_end);
  if (!above_last_row) return;
  Require(SameRow(before, screen.Page(0), kScreenRows), "row 30 untouched by printing above it");
  Require(screen.CursorRow() < kScreenRows, "printing above row 30 never moves the cursor onto it");
}

void ApplyOne(ScreenModel& screen, FuzzedDataProvider& input) {
  switch (input.ConsumeEnum<Operation>()) {
    case Operation::kPrint: {
      const bool line_end = input.ConsumeBool();
      PrintChecked(screen, input.ConsumeRandomLengthString(kLongestText), line_end);
      break;
    }
    case Operation::kMoveCursor: {
      const int row = AnyPosition(input);
      screen.MoveCursor(row, AnyPosition(input));
      break;
    }
    case Operation::kCopyPage: {
      const int from = AnyPage(input);
      screen.CopyPage(from, AnyPage(input));
      break;
    }
    case Operation::kClear: screen.Clear(); break;
    case Operation::kClearRow: screen.ClearRow(AnyPosition(input)); break;
    case Operation::kSetColours: {
      const int foreground = input.ConsumeIntegral<int>();
      screen.SetColours(foreground, input.ConsumeIntegral<int>());
      break;
    }
  }
}

}  // namespace
}  // namespace gv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  gv::ScreenModel screen;
  while (input.remaining_bytes() > 0) {
    gv::fuzz::ApplyOne(screen, input);
    gv::fuzz::RequireCursorOnGrid(screen);
  }
  gv::fuzz::RequirePaletteColours(screen);
  return 0;
}
