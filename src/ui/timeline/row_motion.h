#pragma once

#include <cstddef>
#include <vector>

namespace zandiro {

// A smooth start and a smooth stop over t = 0..1 (clamped).
float easeInOut(float t);

// How much of its way a released drag image has covered after the share `t`
// of its time (0..1): full speed at first, slowing to a stop at the end.
double settleDistance(double t);

// Where the cards stand while a drag makes room: each slides from where it
// is shown to its new place over 200 ms, eased, or jumps there.
class CardSlides {
 public:
  static constexpr double kSlideSeconds = 0.2;

  // The cards' new places. With `slide` they set off from where they are
  // shown (unless the row has changed its count); otherwise they stand there
  // at once and any slide under way ends.
  void moveTo(const std::vector<int>& places, bool slide, double now);
  // Moves the slide on; false once every card stands at its place.
  bool advance(double now);

  bool isSliding() const { return sliding; }
  int shownX(size_t index) const;

 private:
  std::vector<double> shown;
  std::vector<double> from;
  std::vector<int> targets;
  double startTime = 0;
  bool sliding = false;
};

}  // namespace zandiro
