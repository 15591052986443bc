#pragma once
// The fuzz targets' one check: a broken rule stops the run at once, so the
// fuzzer keeps the input that broke it. Unlike assert, it stays on in
// release builds.

#include <cstdio>
#include <cstdlib>

namespace gv::fuzz {

inline void Require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "broken rule: %s\n", rule);
  std::abort();
}

}  // namespace gv::fuzz
