/*
 * Turns a loop marker's press, drag and release into store edits. pressed records a LoopGesture
 * from the loop as it stood. moved recomputes the range from that gesture and the whole offset
 * since the press, not from the previous move. released either ends the drag or, for a still
 * click, opens the loop settings. The optional Press carries state between the three calls and is
 * empty outside a press, so moves and releases without one are ignored.
 */
#include "ui/timeline/loop_bracket_drag.h"

#include <cmath>

#include "ui/timeline/timeline_geometry.h"
#include "ui/timeline/timeline_notifications.h"

namespace zandiro {

LoopBracketDrag::LoopBracketDrag(Store& store, Notifications& notifications, LoopMarker& handle)
    : store(store), notifications(notifications), handle(handle) {}

LoopMarker::Callbacks LoopBracketDrag::callbacks() {
  return {[this](LoopTarget t) { pressed(t); }, [this](LoopTarget t, double dx) { moved(t, dx); },
          [this](LoopTarget t, double dx) { released(t, dx); }};
}

void LoopBracketDrag::pressed(LoopTarget target) {
  if (!store.state().loopBracketsEnabled) store.setLoopBracketsEnabled(true);
  const WorkbenchState& state = store.state();
  press = Press{beginLoopGesture(target, state.loopStart, state.loopEnd), false};
  handle.setMoving(target == LoopTarget::Whole);
}

void LoopBracketDrag::moved(LoopTarget, double dx) {
  if (!press) return;
  // Once the offset has passed the slop the press stays a drag, even if the pointer comes back
  // near where it started.
  if (std::abs(dx) > kLoopClickSlop) press->moved = true;
  if (!press->moved) return;
  const WorkbenchState& state = store.state();
  const LoopRange range = loopRangeAfterMove(press->gesture, shownLengths(state.progression),
                                             state.loopStart, state.loopEnd, dx);
  // Only a change of range is written, so moves within one beat leave the store alone.
  if (range.start != state.loopStart || range.end != state.loopEnd)
    store.setLoopRange(range.start, range.end);
}

void LoopBracketDrag::released(LoopTarget target, double dx) {
  if (!press) return;
  // The release offset is applied first, so the last position lands before the drag flag is read
  // and cleared.
  moved(target, dx);
  const bool wasMoved = press->moved;
  press.reset();
  handle.setMoving(false);
  if (!wasMoved && !store.state().view.showLoopSetup) {
    store.setShowLoopSetup(true);
    notifications.post(kOpenLoopSettingsNotification);
  }
}

}  // namespace zandiro
