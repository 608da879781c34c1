/*
 * Tests the UTF-8 white-space helpers: whiteSpaceLength gives the byte length of one white-space
 * character at an offset, or 0, and the trimming and lower-casing helpers keep cut-off multibyte
 * sequences as they are.
 */
#include "theory/text_scan.h"

#include <gtest/gtest.h>

namespace zandiro {
namespace {

TEST(TextScanTest, WhiteSpaceLengthCountsWholeCharacters) {
  EXPECT_EQ(whiteSpaceLength(" x", 0), 1u);
  // The count is in bytes: U+00A0 takes two bytes in UTF-8, U+2003 and U+FEFF three each.
  EXPECT_EQ(whiteSpaceLength("\u00A0x", 0), 2u);
  EXPECT_EQ(whiteSpaceLength("\u2003x", 0), 3u);
  EXPECT_EQ(whiteSpaceLength("\uFEFF", 0), 3u);
  EXPECT_EQ(whiteSpaceLength("x ", 0), 0u);
  EXPECT_EQ(whiteSpaceLength("x", 5), 0u);
  // A cut-off sequence is no space, and nothing past the end is read.
  EXPECT_EQ(whiteSpaceLength("\xE3\x80", 0), 0u);
  // The view is cut to one byte, so the second byte of U+00A0 is in memory but outside the string.
  EXPECT_EQ(whiteSpaceLength(std::string_view("\xC2\xA0", 1), 0), 0u);
}

TEST(TextScanTest, TrimAndRemoveKeepEverythingButWhiteSpace) {
  EXPECT_EQ(trimWhiteSpace("\u3000 C maj7\t\u00A0"), "C maj7");
  EXPECT_EQ(trimWhiteSpace(" \xC2"), "\xC2");
  EXPECT_EQ(trimWhiteSpace(" \n "), "");
  EXPECT_EQ(removeWhiteSpace(" m 7\u2009b5 "), "m7b5");
}

TEST(TextScanTest, LowerCaseFoldsAsciiAndTheChordSigns) {
  EXPECT_EQ(lowerCase("CMaj7"), "cmaj7");
  EXPECT_EQ(lowerCase("Δ7 Ø"), "δ7 ø");
  EXPECT_EQ(lowerCase("\xCE"), "\xCE");  // half of "Δ"
  EXPECT_EQ(lowerCase("°♭"), "°♭");
}

}  // namespace
}  // namespace zandiro
