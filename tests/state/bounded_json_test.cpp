/*
 * Checks that the bounded JSON parser refuses text that is too deep, too long or malformed, and
 * that its depth count skips brackets inside strings.
 */
#include "state/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

namespace zandiro {
namespace {

// Opens `levels` brackets and closes them all, so nested(3) is "[[[]]]", nesting exactly `levels`
// deep.
std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(BoundedJson, RefusesTextOverTheDepthLimitWithoutRecursing) {
  // The limit itself passes and one more level fails; the 1 << 20 size cap is far above these
  // lengths, so only depth decides.
  EXPECT_TRUE(parseBoundedJson(nested(kMaxJsonDepth), 1 << 20).has_value());
  EXPECT_FALSE(parseBoundedJson(nested(kMaxJsonDepth + 1), 1 << 20).has_value());
  // The store crash reproducer: 70,000 levels, 140 KB.
  EXPECT_FALSE(parseBoundedJson(nested(70'000), 1 << 20).has_value());
}

TEST(BoundedJson, BracketsInsideStringsDoNotCount) {
  // The string value holds brackets and an escaped quote that must not count; only the object and
  // the array after "b" nest, giving depth 2.
  const std::string text = R"({"a":"[[[[\"{{{{","b":[1,2]})";
  EXPECT_FALSE(jsonNestsDeeperThan(text, 2));
  EXPECT_TRUE(jsonNestsDeeperThan(text, 1));
  ASSERT_TRUE(parseBoundedJson(text, 1024, 2).has_value());
}

TEST(BoundedJson, RefusesOversizedAndMalformedText) {
  // The text is seven bytes, so a cap of 6 refuses it and 7 accepts it: the cap is inclusive.
  EXPECT_FALSE(parseBoundedJson(R"({"a":1})", 6).has_value());
  EXPECT_TRUE(parseBoundedJson(R"({"a":1})", 7).has_value());
  EXPECT_FALSE(parseBoundedJson("{\"a\":", 1024).has_value());
  EXPECT_FALSE(parseBoundedJson("", 1024).has_value());
}

}  // namespace
}  // namespace zandiro
