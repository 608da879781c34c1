#pragma once

#include <optional>

namespace zandiro {

// The control a tooltip belongs to, compared by identity only.
using TooltipTarget = const void*;

struct TooltipPoint {
  float x = 0;
  float y = 0;
};

// Delays in milliseconds, distances in pixels.
inline constexpr double kTooltipShowDelayMs = 800;
inline constexpr double kTooltipWarmPeriodMs = 800;  // a hide this recent makes the next quick
inline constexpr double kTooltipWarmDelayMs = 250;
inline constexpr double kTooltipLeaveGraceMs = 60;
inline constexpr double kTooltipLongPressMs = 450;
inline constexpr float kTooltipTouchSlop = 10;

// The one timer the timing runs on, and the time.
class TooltipClock {
 public:
  virtual ~TooltipClock() = default;
  virtual double nowMs() const = 0;
  // Replaces a timer still running; TooltipTiming::timerFired is called when it runs out.
  virtual void startTimer(double delayMs) = 0;
  virtual void stopTimer() = 0;
};

// What the timing decides.
class TooltipPresenter {
 public:
  virtual ~TooltipPresenter() = default;
  // False once the control has left the window.
  virtual bool isInWindow(TooltipTarget target) const = 0;
  virtual void show(TooltipTarget target) = 0;
  virtual void hide() = 0;
};

// When the one tooltip shows and hides, from pointer, focus and touch events.
// idle -> pending (target set, timer running) -> shown -> hidden, at once or after a grace.
class TooltipTiming {
 public:
  enum class Phase { Idle, Pending, Shown, Leaving };

  TooltipTiming(TooltipClock& clock, TooltipPresenter& presenter);

  // Mouse or pen.
  void pointerEnter(TooltipTarget target);
  // The pointer went to something outside the target.
  void pointerLeave();
  void press();

  // Only focus shown with a keyboard focus ring starts a tooltip.
  void focusGained(TooltipTarget target, bool shownAsKeyboardRing);
  void focusLost();

  // A touch on a control with a tooltip, or elsewhere (no target).
  void touchPress(std::optional<TooltipTarget> target, TooltipPoint point);
  void touchMove(TooltipPoint point);
  // Lifted or cancelled.
  void touchEnd();

  void escape();
  void scroll();

  void timerFired();

  // Shows the target's tooltip now, without the delay.
  void showNow(TooltipTarget target);
  void hide();

  Phase phase() const { return current; }
  TooltipTarget target() const { return targeted; }

 private:
  enum class TimerUse { None, Show, Hide };

  void schedule(TimerUse use, double delayMs);
  void cancelTimer();
  void retarget(TooltipTarget target);
  void forgetPending();

  TooltipClock& clock;
  TooltipPresenter& presenter;
  Phase current = Phase::Idle;
  TooltipTarget targeted = nullptr;
  TimerUse timerUse = TimerUse::None;
  std::optional<double> lastHideMs;
  std::optional<TooltipPoint> pressPoint;
};

}  // namespace zandiro
