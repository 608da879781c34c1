/*
 * Pure rules behind the number field. Dragging, typing and the wheel each end in clampToRange,
 * which rounds half up and keeps the result between the range's min and max.
 */
#include "ui/header/number_field_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/pitch.h"

namespace zandiro {

int clampToRange(double value, NumberRange range) {
  // An infinity goes to the end it points at. NaN is not greater than zero, so it takes range.min.
  if (!std::isfinite(value)) return value > 0 ? range.max : range.min;
  const double clamped =
      std::clamp(value, static_cast<double>(range.min), static_cast<double>(range.max));
  // Clamping the double before rounding keeps a huge input within int range when it is converted.
  return std::clamp(roundHalfUp(clamped), range.min, range.max);
}

int draggedValue(double startValue, double startY, double y, NumberRange range) {
  // Pixels moved upward count as positive. For example, start 120, startY 100 and y 70 give 30 /
  // 1.5 = 20, so the result is 140.
  return clampToRange(startValue + roundHalfUp((startY - y) / kDragPixelsPerStep), range);
}

bool movedFarEnoughToDrag(double startY, double y) {
  return std::abs(y - startY) > kDragThresholdPx;
}

std::string digitsOnly(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) digits.push_back(c);
  return digits;
}

int typedValue(std::string_view text, NumberRange range) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  // Leading spaces are skipped. A sign, letter or blank text gives the fallback, so "-5" in the
  // tempo range yields 120.
  if (at == text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
    return range.fallback;
  // Saturates instead of overflowing: anything this long is past every range.
  double value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
    value = std::min(value * 10 + (text[at] - '0'), 1e9);
  return clampToRange(value, range);
}

int wheelSteppedValue(double value, int steps, NumberRange range) {
  return clampToRange(value + steps, range);
}

}  // namespace zandiro
