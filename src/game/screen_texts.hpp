#pragma once
// The story lines of the full-screen texts: the prologue, the examine and
// talk screens and the victory, as written (UTF-8) and as stored
// (Windows-1252).

#include <string_view>

#include "game/text_lines.hpp"

namespace gv {

#include "game/text/screen_texts.inc"

inline constexpr auto kLanternLines = ToCp1252Lines(kLanternText);
inline constexpr auto kPickaxeLines = ToCp1252Lines(kPickaxeText);
inline constexpr auto kCarriedKeycardLines = ToCp1252Lines(kCarriedKeycardText);
inline constexpr auto kKeycardInSnowLines = ToCp1252Lines(kKeycardInSnowText);
inline constexpr auto kHologramExaminedLines = ToCp1252Lines(kHologramExaminedText);
inline constexpr auto kHologramTalkLines = ToCp1252Lines(kHologramTalkText);
inline constexpr auto kPrologueFirstLines = ToCp1252Lines(kPrologueFirstBlock);
inline constexpr auto kPrologueSecondLines = ToCp1252Lines(kPrologueSecondBlock);
inline constexpr auto kVictoryFirstLines = ToCp1252Lines(kVictoryFirstBlock);
inline constexpr auto kVictorySecondLines = ToCp1252Lines(kVictorySecondBlock);
inline constexpr auto kVictoryThirdLines = ToCp1252Lines(kVictoryThirdBlock);

}  // namespace gv
