/*
 * Decides from how far and how long a press has gone whether it starts a reorder drag, keeps
 * waiting or never will. The mouse is judged by distance alone; a finger must rest still first.
 */
#include "ui/timeline/reorder_start.h"

namespace zandiro {

ReorderStart reorderStartFor(const PressProgress& press) {
  if (!press.touch)
    return press.distancePx >= kMouseDragDistancePx ? ReorderStart::Drag : ReorderStart::Wait;
  if (press.secondFinger) return ReorderStart::Never;
  if (press.heldMs < kTouchRestMs)
    return press.distancePx > kTouchSlopPx ? ReorderStart::Never : ReorderStart::Wait;
  return ReorderStart::Drag;
}

}  // namespace zandiro
