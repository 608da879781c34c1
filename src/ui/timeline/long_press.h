#pragma once

#include <functional>

#include "loop/interface_loop.h"

namespace zandiro {

// A press that acts once when held for half a second; its release then does
// nothing. Leaving the control cancels the wait.
class LongPress {
 public:
  static constexpr double kHoldSeconds = 0.5;
  static constexpr double kFlagClearSeconds = 0.05;

  explicit LongPress(InterfaceLoop& loop) : loop(loop) {}
  ~LongPress();
  LongPress(const LongPress&) = delete;
  LongPress& operator=(const LongPress&) = delete;

  void press(std::function<void()> onHold);
  // True when the press was a short one (the hold has not fired).
  bool release();
  void cancel();
  bool isWaiting() const { return timer != 0; }
  bool fired() const { return held; }

 private:
  void cancelTimers();

  InterfaceLoop& loop;
  InterfaceLoop::TimerId timer = 0;
  InterfaceLoop::TimerId clearTimer = 0;
  bool held = false;
};

}  // namespace zandiro
