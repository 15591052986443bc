// Windows-1252 conversion of texts.
#include <gtest/gtest.h>

#include "platform/cp1252.hpp"

namespace gv {
namespace {

TEST(Cp1252, PunctuationOfTheStoriesIsOneByteEach) {
  constexpr Cp1252Line line = ToCp1252Line("’—“”…¦é");
  // The conversion runs at compile time, so a wrong length stops the build. The seven characters
  // take 19 bytes in UTF-8.
  static_assert(line.size == 7);
  EXPECT_EQ(line.View(), "\x92\x97\x93\x94\x85\xA6\xE9");
}

TEST(Cp1252, RoundTripsEveryDefinedByte) {
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    // Byte 0x7F shows as a blank and would come back as 0x20; a result of 0 marks an undefined
    // byte.
    if (byte == 0x7F || Cp1252ToUnicode(static_cast<std::uint8_t>(byte)) == 0) continue;
    const std::string bytes(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(bytes)), bytes) << byte;
  }
}

TEST(Cp1252, MissingCharactersBecomeQuestionMarks) {
  // The three UTF-8 bytes of one character give a single mark.
  EXPECT_EQ(Utf8ToCp1252("a\u4e2db"), "a?b");
  EXPECT_EQ(Utf8ToCp1252("\xff\xfe"), "??");
}

TEST(Cp1252, ControlAndUndefinedBytesShowBlank) { EXPECT_EQ(Cp1252ToUtf8(std::string("\x01\x81\x7F", 3)), "   "); }

}  // namespace
}  // namespace gv
