/*
 * Checks the pure rules behind the header's number fields. Dragging moves one step per 1.5 px and
 * clamps to the field's range, and only moves of more than 3 px count as drags. Typed text is
 * read, clamped or replaced by the range's fallback. Typing keeps only digits, and the wheel steps
 * by one inside the range.
 */
#include "ui/header/number_field_rules.h"

#include <gtest/gtest.h>

namespace zandiro {
namespace {

TEST(NumberFieldRules, DragMovesOneStepPerPixelAndAHalfAndClamps) {
  // 30 px up (y 200 to 170) divided by 1.5 px per step gives 20 steps, so 100 becomes 120.
  EXPECT_EQ(draggedValue(100, 200, 170, kTempoRange), 120);  // 30 px up
  EXPECT_EQ(draggedValue(100, 200, 230, kTempoRange), 80);   // 30 px down
  // 2 / 1.5 ≈ 1.33, which rounds to a single step.
  EXPECT_EQ(draggedValue(100, 200, 198, kTempoRange), 101);  // 2 px rounds to one step
  // 200 px up adds about 133 steps to 230, and the result is clamped to the tempo maximum, 240.
  EXPECT_EQ(draggedValue(230, 200, 0, kTempoRange), 240);
  // 100 px down takes about 67 steps off 5, and the result is clamped to the tone minimum, 0.
  EXPECT_EQ(draggedValue(5, 0, 100, kToneRange), 0);
}

TEST(NumberFieldRules, OnlyMovesBeyondThreePixelsCountAsDrags) {
  // Moves of 2 and 3 px are not drags while 3.5 and 4 px are, so the threshold is strictly greater
  // than 3.
  EXPECT_FALSE(movedFarEnoughToDrag(100, 98));
  EXPECT_FALSE(movedFarEnoughToDrag(100, 103));
  EXPECT_TRUE(movedFarEnoughToDrag(100, 96.5));
  EXPECT_TRUE(movedFarEnoughToDrag(100, 104));
}

TEST(NumberFieldRules, TypedTextIsReadClampedOrReplacedByTheFallback) {
  struct Case {
    const char* text;
    NumberRange range;
    int expected;
  };
  // The cases show tempo clamping to 40–240 with a fallback of 120, an envelope-time fallback of
  // 50 for empty or non-digit text, and a tone fallback of 40. A digit string too long for an int
  // clamps to the tone maximum of 100 instead of falling back.
  const Case cases[] = {
      {"300", kTempoRange, 240},
      {"", kTempoRange, 120},
      {"7", kTempoRange, 40},
      {"133", kTempoRange, 133},
      {"", kEnvelopeTimeRange, 50},
      {"", kToneRange, 40},
      {"0", kToneRange, 0},
      {"99999999999999999999", kToneRange, 100},
      {"abc", kEnvelopeTimeRange, 50},
  };
  for (const Case& c : cases) EXPECT_EQ(typedValue(c.text, c.range), c.expected) << c.text;
}

TEST(NumberFieldRules, TypingKeepsDigitsOnly) {
  EXPECT_EQ(digitsOnly("1a2-3.4 "), "1234");
  EXPECT_EQ(digitsOnly("bpm"), "");
}

TEST(NumberFieldRules, WheelStepsByOneWithinTheRange) {
  EXPECT_EQ(wheelSteppedValue(100, 1, kTempoRange), 101);
  EXPECT_EQ(wheelSteppedValue(100, -1, kTempoRange), 99);
  EXPECT_EQ(wheelSteppedValue(240, 1, kTempoRange), 240);
  // At the envelope-time minimum of 0, a downward step stays at 0.
  EXPECT_EQ(wheelSteppedValue(0, -1, kEnvelopeTimeRange), 0);
}

}  // namespace
}  // namespace zandiro
