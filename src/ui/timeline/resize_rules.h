#pragma once

#include <map>
#include <optional>
#include <vector>

#include "state/workbench_state.h"

namespace zandiro {

// The cards a held edge changes and the widths they preview, from the
// published resize fields and the lengths as they stand.
struct ResizePreview {
  std::map<int, int> widths;  // card index -> previewed width in px
};

// Selected cards with an index up to `index` when it is selected, else 1: the
// number of cards a right-edge offset is shared among.
int resizeShare(const std::vector<int>& selected, int index);

// Each card a right edge drag affects, widened by deltaPx / share and clamped
// to 1..16 beats; a left edge moves the seam with the card before.
ResizePreview previewResize(const std::vector<int>& lengths, const std::vector<int>& selected,
                            std::optional<int> index, ResizeSide side, double deltaPx);

// The beats a previewed width shows.
int beatsForWidth(double width);

// The left-edge offset kept where both cards of the seam stay 1..16 beats.
double clampSeamOffset(int lengthBefore, int length, double offset);

// What one finished resize writes, as a single store action.
struct ResizeCommit {
  enum class Kind { None, Duration, DurationsRelative, DurationLeft };
  Kind kind = Kind::None;
  int index = 0;
  double beats = 0;                    // Duration and DurationLeft
  std::map<int, double> startLengths;  // DurationsRelative
  double steps = 0;                    // DurationsRelative
};

// The resize gesture as recorded at the press.
struct ResizeGesture {
  int index = 0;
  ResizeSide side = ResizeSide::Right;
  int startLength = 0;
  int lengthBefore = 0;                // the card before, for the left edge
  std::map<int, double> startLengths;  // every selected card, when this one is selected
  std::vector<int> selected;
};

ResizeGesture beginResize(const WorkbenchState& state, int index, ResizeSide side);
ResizeCommit finishResize(const ResizeGesture& gesture, double deltaPx);

}  // namespace zandiro
