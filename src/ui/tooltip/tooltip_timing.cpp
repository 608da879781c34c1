/*
 * A state machine over an abstract clock and presenter, so it runs without any JUCE component.
 * Every event moves the Phase between Idle, Pending, Shown and Leaving. The single timer is tagged
 * in timerUse as a show or a hide, and timerFired acts on that tag. hide() stamps lastHideMs
 * whenever it drops a target, which makes the next tooltip quick; forgetPending leaves no stamp.
 * presenter.hide is called only when a tooltip had been shown.
 */
#include "ui/tooltip/tooltip_timing.h"

#include <cmath>

namespace zandiro {

TooltipTiming::TooltipTiming(TooltipClock& clock, TooltipPresenter& presenter)
    : clock(clock), presenter(presenter) {}

void TooltipTiming::schedule(TimerUse use, double delayMs) {
  timerUse = use;
  clock.startTimer(delayMs);
}

void TooltipTiming::cancelTimer() {
  // With no tag there is nothing to stop; schedule always replaces a running timer.
  if (timerUse == TimerUse::None) return;
  timerUse = TimerUse::None;
  clock.stopTimer();
}

// Drops whatever tooltip there is and makes `target` the pending one.
void TooltipTiming::retarget(TooltipTarget target) {
  cancelTimer();
  // Hiding here tells the presenter and stamps lastHideMs before the new target is set.
  if (current == Phase::Shown || current == Phase::Leaving) hide();
  targeted = target;
  current = Phase::Pending;
}

// A tooltip that never showed leaves no trace: the warm period is not touched.
void TooltipTiming::forgetPending() {
  cancelTimer();
  targeted = nullptr;
  current = Phase::Idle;
}

void TooltipTiming::pointerEnter(TooltipTarget target) {
  if (target == targeted) return;
  retarget(target);
  // Going straight from one shown tooltip to another: retarget's hide has just stamped lastHideMs,
  // and 0 is less than 800, so the next tooltip shows after 250 ms instead of 800.
  const bool warm = lastHideMs && clock.nowMs() - *lastHideMs < kTooltipWarmPeriodMs;
  schedule(TimerUse::Show, warm ? kTooltipWarmDelayMs : kTooltipShowDelayMs);
}

void TooltipTiming::pointerLeave() {
  if (current == Phase::Pending) {
    forgetPending();
  } else if (current == Phase::Shown) {
    current = Phase::Leaving;
    // Keeps the tooltip up 60 ms. Entering a different target during that time retargets at once.
    schedule(TimerUse::Hide, kTooltipLeaveGraceMs);
  }
}

void TooltipTiming::press() { hide(); }

void TooltipTiming::focusGained(TooltipTarget target, bool shownAsKeyboardRing) {
  if (shownAsKeyboardRing) pointerEnter(target);
}

void TooltipTiming::focusLost() { hide(); }

void TooltipTiming::touchPress(std::optional<TooltipTarget> target, TooltipPoint point) {
  if (!target) {
    hide();
    return;
  }
  pressPoint = point;
  // Holding on the control whose tooltip is up keeps it as it is.
  if (*target == targeted && current == Phase::Shown) return;
  retarget(*target);
  schedule(TimerUse::Show, kTooltipLongPressMs);
}

void TooltipTiming::touchMove(TooltipPoint point) {
  if (!pressPoint) return;
  // Movement within 10 px is still a hold. A move of 6 px across and 8 px down, for example, is
  // exactly 10 and is ignored.
  if (std::hypot(point.x - pressPoint->x, point.y - pressPoint->y) <= kTooltipTouchSlop) return;
  pressPoint.reset();
  hide();
}

void TooltipTiming::touchEnd() {
  pressPoint.reset();
  // Lifting before the long press runs out cancels it; a tooltip already shown stays up after the
  // finger lifts.
  if (current == Phase::Pending) forgetPending();
}

void TooltipTiming::escape() { hide(); }

void TooltipTiming::scroll() { hide(); }

void TooltipTiming::timerFired() {
  // The tag is cleared before acting, so hide's cancelTimer does not stop a timer that has already
  // fired.
  const auto use = timerUse;
  timerUse = TimerUse::None;
  if (use == TimerUse::Hide) {
    hide();
  } else if (use == TimerUse::Show) {
    // If the target left the window or was hidden during the delay, it is dropped through hide,
    // which also stamps lastHideMs.
    if (!presenter.isInWindow(targeted)) {
      hide();
      return;
    }
    current = Phase::Shown;
    presenter.show(targeted);
  }
}

void TooltipTiming::showNow(TooltipTarget target) {
  // The same target keeps its state; cancelTimer drops a pending show or a leave grace.
  if (target != targeted) retarget(target);
  cancelTimer();
  current = Phase::Shown;
  presenter.show(target);
}

void TooltipTiming::hide() {
  cancelTimer();
  const bool wasShown = current == Phase::Shown || current == Phase::Leaving;
  if (targeted != nullptr) {
    targeted = nullptr;
    lastHideMs = clock.nowMs();
  }
  current = Phase::Idle;
  if (wasShown) presenter.hide();
}

}  // namespace zandiro
