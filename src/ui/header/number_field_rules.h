#pragma once

#include <string>
#include <string_view>

namespace zandiro {

// The range of a number field and what unreadable typed text becomes.
struct NumberRange {
  int min = 0;
  int max = 0;
  int fallback = 0;
};

inline constexpr NumberRange kTempoRange{40, 240, 120};
inline constexpr NumberRange kEnvelopeTimeRange{0, 100, 50};
inline constexpr NumberRange kToneRange{0, 100, 40};

// One step of value per this many pixels of vertical pointer travel.
inline constexpr double kDragPixelsPerStep = 1.5;
// Vertical travel beyond this turns a press into a drag rather than a click.
inline constexpr double kDragThresholdPx = 3;

// The nearest whole number inside the range.
int clampToRange(double value, NumberRange range);

// Dragging up raises the value: start value + round((startY - y) / 1.5), clamped.
int draggedValue(double startValue, double startY, double y, NumberRange range);
bool movedFarEnoughToDrag(double startY, double y);

// What typing mode keeps of typed text: its digits.
std::string digitsOnly(std::string_view text);

// Typed text read as a whole number and clamped; without leading digits the fallback.
int typedValue(std::string_view text, NumberRange range);

// One wheel step up adds one, one down subtracts one (negative steps), clamped.
int wheelSteppedValue(double value, int steps, NumberRange range);

}  // namespace zandiro
