/*
 * Turns a card-edge drag into store actions. started() opens a gesture and publishes a zero
 * preview offset. moved() republishes the offset only while a gesture is open. ended() commits
 * once and clears the preview.
 */
#include "ui/timeline/card_resize.h"

namespace zandiro {

void CardResize::started(int index, ResizeSide side) {
  gesture = beginResize(store.state(), index, side);
  store.setDraggingResize(index, side, 0);
}

void CardResize::moved(double deltaPx) {
  if (gesture) store.setDraggingResize(gesture->index, gesture->side, deltaPx);
}

void CardResize::ended(double deltaPx) {
  if (!gesture) return;
  const ResizeCommit commit = finishResize(*gesture, deltaPx);
  // The gesture is cleared before the store writes, so a repeated ended() or a late moved() does
  // nothing.
  gesture.reset();
  switch (commit.kind) {
    case ResizeCommit::Kind::Duration:
      store.setDuration(commit.index, commit.beats);
      break;
    case ResizeCommit::Kind::DurationsRelative:
      store.setDurationsRelative(commit.startLengths, commit.steps);
      break;
    case ResizeCommit::Kind::DurationLeft:
      store.setDurationLeft(commit.index, commit.beats);
      break;
    case ResizeCommit::Kind::None:
      break;
  }
  // The preview is cleared with no index after every commit kind, None included.
  store.setDraggingResize(std::nullopt, ResizeSide::Right, 0);
}

}  // namespace zandiro
