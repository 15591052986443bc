#pragma once
// The fuzz targets' checks: a broken rule stops the run at once, so the
// fuzzer keeps the input that broke it. Unlike assert, they stay on in
// release builds.

#include <cstdio>
#include <cstdlib>

#include "platform/screen.hpp"

namespace gv::fuzz {

inline void Require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "broken rule: %s\n", rule);
  std::abort();
}

// For the screen model and the TextScreen over it alike.
template <typename Screen>
void RequireCursorOnGrid(const Screen& screen) {
  Require(screen.CursorRow() >= 1 && screen.CursorRow() <= kScreenRows, "cursor row within 1..30");
  Require(screen.CursorColumn() >= 1 && screen.CursorColumn() <= kScreenColumns, "cursor column within 1..80");
}

}  // namespace gv::fuzz
