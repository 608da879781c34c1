#include "ui/timeline/long_press.h"

namespace zandiro {

LongPress::~LongPress() { cancelTimers(); }

void LongPress::press(std::function<void()> onHold) {
  cancelTimers();
  held = false;
  timer = loop.callAfter(kHoldSeconds, [this, onHold = std::move(onHold)] {
    timer = 0;
    held = true;
    onHold();
  });
}

bool LongPress::release() {
  if (held) {
    // The flag outlives the release a little so a click arriving after it is ignored too.
    if (clearTimer == 0)
      clearTimer = loop.callAfter(kFlagClearSeconds, [this] {
        clearTimer = 0;
        held = false;
      });
    return false;
  }
  const bool shortPress = timer != 0;
  cancel();
  return shortPress;
}

void LongPress::cancel() {
  if (timer != 0) loop.cancel(timer);
  timer = 0;
}

void LongPress::cancelTimers() {
  cancel();
  if (clearTimer != 0) loop.cancel(clearTimer);
  clearTimer = 0;
}

}  // namespace zandiro
