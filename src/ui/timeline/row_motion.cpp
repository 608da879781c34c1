/*
 * Easing curves and a small slide state for card positions, with no component access. easeInOut is
 * smoothstep and settleDistance a piecewise curve that reaches 1 at t = 1. CardSlides keeps the
 * shown, starting and target x of every card: moveTo either starts a slide from the shown places
 * or snaps to the targets, and advance moves each card by the eased share of kSlideSeconds until
 * that share reaches 1.
 */
#include "ui/timeline/row_motion.h"

#include <algorithm>
#include <cmath>

namespace zandiro {

float easeInOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // 3t² − 2t³: for example t = 0.25 gives 0.0625 · 2.5 = 0.15625, and t = 0.5 gives 0.5.
  return t * t * (3 - 2 * t);
}

double settleDistance(double t) {
  // Speed 4/3 of the average up to half-way, then falling evenly to zero:
  // the areas add up to the whole way.
  constexpr double kTopSpeed = 4.0 / 3;
  t = std::clamp(t, 0.0, 1.0);
  if (t < 0.5) return t * kTopSpeed;
  const double late = t - 0.5;
  // At t = 1, late = 0.5 gives 2/3 + 0.5 · (4/3 − 2/3) = 1; the speed 4/3 − 8/3·late falls to 0
  // there.
  return 0.5 * kTopSpeed + late * (kTopSpeed - late * kTopSpeed);
}

void CardSlides::moveTo(const std::vector<int>& places, bool slide, double now) {
  targets = places;
  // A changed card count means the old shown places no longer line up with the new indices, so the
  // cards snap.
  if (shown.size() != targets.size() || !slide) {
    shown.assign(targets.begin(), targets.end());
    sliding = false;
    return;
  }
  from = shown;
  startTime = now;
  sliding = true;
}

bool CardSlides::advance(double now) {
  if (!sliding) return false;
  const float t = static_cast<float>((now - startTime) / kSlideSeconds);
  const float eased = easeInOut(t);
  for (size_t i = 0; i < shown.size() && i < from.size(); ++i)
    shown[i] = from[i] + (targets[i] - from[i]) * eased;
  // The call that sees t ≥ 1 still writes the exact targets (eased is 1) before reporting the end.
  sliding = t < 1;
  return sliding;
}

int CardSlides::shownX(size_t index) const {
  // at() throws std::out_of_range for an index past the shown cards.
  return static_cast<int>(std::lround(shown.at(index)));
}

}  // namespace zandiro
