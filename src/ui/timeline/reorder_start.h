#pragma once

namespace zandiro {

// How a press on a card turns into a reorder drag. The mouse drags once it
// has moved 6 px. A finger must first rest: 180 ms without moving more than
// 8 px (a quicker swipe scrolls the row instead), and a second finger never
// drags.
inline constexpr double kMouseDragDistancePx = 6;
inline constexpr double kTouchRestMs = 180;
inline constexpr double kTouchSlopPx = 8;

enum class ReorderStart { Wait, Drag, Never };

struct PressProgress {
  bool touch = false;
  bool secondFinger = false;
  double distancePx = 0;  // from where the press began
  double heldMs = 0;      // since the press began
};

ReorderStart reorderStartFor(const PressProgress& press);

}  // namespace zandiro
