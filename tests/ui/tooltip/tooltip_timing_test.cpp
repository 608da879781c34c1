/*
 * Tests TooltipTiming, which decides when a tooltip shows and hides in answer to pointer, focus,
 * touch and dismiss events. FakeClock keeps time still until advance is called, and fires
 * timerFired at each due time on the way, so events and timer callbacks reach the timing in time
 * order. RecordingPresenter writes each show and hide as a string and can report a target as no
 * longer in the window. Targets are C string pointers told apart by address and named by their
 * text; the fixture links the clock back to the timing before any event.
 */
#include "ui/tooltip/tooltip_timing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zandiro {
namespace {

// A clock whose time only moves when told, firing the timer on the way.
class FakeClock : public TooltipClock {
 public:
  // Set by the fixture; advance dereferences it whenever the timer comes due.
  TooltipTiming* timing = nullptr;
  double now = 10'000;
  // When the single timer fires; empty while stopped. A new startTimer replaces the earlier due
  // time, so at most one is pending.
  std::optional<double> due;

  double nowMs() const override { return now; }
  void startTimer(double delayMs) override { due = now + delayMs; }
  void stopTimer() override { due.reset(); }

  void advance(double ms) {
    const double end = now + ms;
    // A loop, because timerFired may start the timer again within the same span. A due time equal
    // to end still fires, so advancing exactly the show delay after an enter shows the tooltip.
    while (due && *due <= end) {
      // Time moves to the due moment before the callback, so the timing reads when the timer was
      // due, not the end of the span.
      now = *due;
      // Cleared before the callback so that a timer the callback restarts is kept.
      due.reset();
      timing->timerFired();
    }
    now = end;
  }
};

class RecordingPresenter : public TooltipPresenter {
 public:
  std::vector<std::string> events;
  // Targets listed here are reported out of the window, as for a control removed before its timer
  // fires.
  std::set<TooltipTarget> removed;

  bool isInWindow(TooltipTarget target) const override { return !removed.contains(target); }
  void show(TooltipTarget target) override { events.push_back("show " + nameOf(target)); }
  void hide() override { events.push_back("hide"); }

  // Targets are C strings, so the name is the pointed-to text.
  static std::string nameOf(TooltipTarget target) { return static_cast<const char*>(target); }
};

// Arrays give each target a fixed, distinct address to compare by.
const char kUndo[] = "undo";
const char kRedo[] = "redo";

class TooltipTimingTest : public ::testing::Test {
 protected:
  TooltipTimingTest() { clock.timing = &timing; }

  // The time from now until the tooltip shows, or -1 within `limit` ms.
  double showDelay(double limit = 2000) {
    const auto before = presenter.events.size();
    // Checks before each 1 ms step, so the result counts whole milliseconds from the call;
    // comparing against the count taken before ignores a show recorded earlier. For example, enter
    // at 0, re-enter at 500, and the show comes 300 ms after this call.
    for (double elapsed = 0; elapsed <= limit; elapsed += 1) {
      if (presenter.events.size() > before && presenter.events.back().starts_with("show"))
        return elapsed;
      clock.advance(1);
    }
    return -1;
  }

  void showAfterRest(TooltipTarget target) {
    timing.pointerEnter(target);
    clock.advance(kTooltipShowDelayMs);
    ASSERT_EQ(timing.phase(), TooltipTiming::Phase::Shown);
  }

  FakeClock clock;
  RecordingPresenter presenter;
  // Declared after clock and presenter so both exist when the timing is built from them.
  TooltipTiming timing{clock, presenter};
};

TEST_F(TooltipTimingTest, RestingPointerShowsAfterTheDelayAndReenteringTheTargetChangesNothing) {
  timing.pointerEnter(kUndo);
  clock.advance(500);
  timing.pointerEnter(kUndo);  // the same target does not restart the delay
  EXPECT_EQ(showDelay(), 300);
  EXPECT_EQ(presenter.events, (std::vector<std::string>{"show undo"}));
  EXPECT_EQ(timing.target(), kUndo);
}

TEST_F(TooltipTimingTest, NextControlWithinTheWarmPeriodShowsQuickly) {
  showAfterRest(kUndo);
  // Straight onto the next control: the shown one hides at once, the next comes warm.
  timing.pointerEnter(kRedo);
  EXPECT_EQ(presenter.events.back(), "hide");
  EXPECT_EQ(showDelay(), kTooltipWarmDelayMs);

  // Through empty space: hidden after the grace, then the next one within 800 ms.
  timing.pointerLeave();
  clock.advance(kTooltipLeaveGraceMs);
  EXPECT_EQ(presenter.events.back(), "hide");
  // One millisecond short of the warm period after the hide, so the next enter still comes warm.
  clock.advance(kTooltipWarmPeriodMs - 1);
  timing.pointerEnter(kUndo);
  EXPECT_EQ(showDelay(), kTooltipWarmDelayMs);

  // Once the warm period is over, the full delay again.
  timing.pointerLeave();
  // The hide now lies a full warm period back, which already counts as over.
  clock.advance(kTooltipLeaveGraceMs + kTooltipWarmPeriodMs);
  timing.pointerEnter(kRedo);
  EXPECT_EQ(showDelay(), kTooltipShowDelayMs);
}

TEST_F(TooltipTimingTest, LeavingAShownTooltipHidesItAfterTheGrace) {
  showAfterRest(kUndo);
  timing.pointerLeave();
  clock.advance(kTooltipLeaveGraceMs - 1);
  EXPECT_EQ(presenter.events.back(), "show undo");
  clock.advance(1);
  EXPECT_EQ(presenter.events.back(), "hide");
  EXPECT_EQ(timing.phase(), TooltipTiming::Phase::Idle);
  EXPECT_EQ(timing.target(), nullptr);
}

TEST_F(TooltipTimingTest, LeavingBeforeItShowsCancelsWithoutWarmingTheNext) {
  timing.pointerEnter(kUndo);
  clock.advance(700);
  timing.pointerLeave();
  EXPECT_EQ(timing.target(), nullptr);
  clock.advance(2000);
  // Neither show nor hide: a pending tooltip that is cancelled never reaches the presenter.
  EXPECT_TRUE(presenter.events.empty());

  // A pending tooltip that was given up leaves no hide time behind.
  showAfterRest(kUndo);
  timing.pointerLeave();
  clock.advance(kTooltipLeaveGraceMs + kTooltipWarmPeriodMs);  // warm period over
  timing.pointerEnter(kRedo);
  clock.advance(100);
  timing.pointerLeave();  // pending, cancelled
  timing.pointerEnter(kUndo);
  // Redo was only pending, so the last hide is still more than a warm period ago and Undo takes
  // the full delay.
  EXPECT_EQ(showDelay(), kTooltipShowDelayMs);
}

TEST_F(TooltipTimingTest, PressEscapeScrollAndLostFocusHideAtOnceAndWarmTheNext) {
  using Event = void (TooltipTiming::*)();
  // Member-function pointers run the same steps for each dismiss event; the hide and the full warm
  // period at the end of each pass cool things down before the next.
  for (Event event : {&TooltipTiming::press, &TooltipTiming::escape, &TooltipTiming::scroll,
                      &TooltipTiming::focusLost}) {
    showAfterRest(kUndo);
    (timing.*event)();
    EXPECT_EQ(presenter.events.back(), "hide");
    EXPECT_EQ(timing.target(), nullptr);
    timing.pointerEnter(kRedo);
    EXPECT_EQ(showDelay(), kTooltipWarmDelayMs);
    timing.hide();
    clock.advance(kTooltipWarmPeriodMs);
  }
}

TEST_F(TooltipTimingTest, OnlyAKeyboardFocusRingStartsATooltip) {
  // False means focus without a keyboard focus ring, which schedules nothing.
  timing.focusGained(kUndo, false);
  clock.advance(2000);
  EXPECT_TRUE(presenter.events.empty());

  timing.focusGained(kUndo, true);
  EXPECT_EQ(showDelay(), kTooltipShowDelayMs);
  EXPECT_EQ(presenter.events.back(), "show undo");
}

TEST_F(TooltipTimingTest, AControlGoneBeforeItsTimerShowsNothingAndResets) {
  timing.pointerEnter(kUndo);
  presenter.removed.insert(kUndo);
  // The target is checked when the timer fires, so a removed one yields no show and drops back to
  // Idle.
  clock.advance(kTooltipShowDelayMs);
  EXPECT_TRUE(presenter.events.empty());
  EXPECT_EQ(timing.phase(), TooltipTiming::Phase::Idle);
  EXPECT_EQ(timing.target(), nullptr);
}

TEST_F(TooltipTimingTest, ShortTapShowsNothingAndHoldingShowsAfterTheLongPress) {
  timing.touchPress(kUndo, {100, 100});
  // Shorter than the long press, so lifting ends it without a show.
  clock.advance(200);
  timing.touchEnd();
  clock.advance(2000);
  EXPECT_TRUE(presenter.events.empty());
  EXPECT_EQ(timing.target(), nullptr);

  timing.touchPress(kUndo, {100, 100});
  EXPECT_EQ(showDelay(), kTooltipLongPressMs);
  // Lifting the finger leaves a shown tooltip up.
  timing.touchEnd();
  clock.advance(5000);
  EXPECT_EQ(presenter.events, (std::vector<std::string>{"show undo"}));
}

TEST_F(TooltipTimingTest, MovingTheFingerBeyondTheSlopHidesTheTooltip) {
  timing.touchPress(kUndo, {100, 100});
  clock.advance(kTooltipLongPressMs);
  // Offsets of 6 and 8 give a distance of exactly 10, which the slop lets through; 7 and 8 give
  // just over.
  timing.touchMove({106, 108});  // exactly 10 px away: still within the slop
  EXPECT_EQ(timing.phase(), TooltipTiming::Phase::Shown);
  timing.touchMove({107, 108});
  EXPECT_EQ(presenter.events.back(), "hide");

  // Beyond the slop while still pending: nothing shows.
  presenter.events.clear();
  timing.touchPress(kRedo, {0, 0});
  clock.advance(100);
  // Straight down 11 px passes the slop before the tooltip has shown.
  timing.touchMove({0, 11});
  clock.advance(2000);
  EXPECT_TRUE(presenter.events.empty());
}

TEST_F(TooltipTimingTest, TouchElsewhereHidesAndTouchOnAnotherControlReplacesTheTooltip) {
  timing.touchPress(kUndo, {0, 0});
  clock.advance(kTooltipLongPressMs);
  timing.touchEnd();
  // An empty target is a touch on no control, which hides the shown tooltip at once.
  timing.touchPress(std::nullopt, {300, 300});
  EXPECT_EQ(presenter.events.back(), "hide");

  timing.touchPress(kUndo, {0, 0});
  clock.advance(kTooltipLongPressMs);
  timing.touchEnd();
  // A touch on another control hides the current one and starts a fresh long press, not a warm
  // delay.
  timing.touchPress(kRedo, {50, 0});
  EXPECT_EQ(presenter.events.back(), "hide");
  EXPECT_EQ(showDelay(), kTooltipLongPressMs);
  EXPECT_EQ(presenter.events.back(), "show redo");
}

TEST_F(TooltipTimingTest, ShowNowSkipsTheDelayAndHidesLikeAnyOther) {
  timing.pointerEnter(kUndo);
  // The immediate show replaces the pending one for Undo.
  timing.showNow(kRedo);
  EXPECT_EQ(presenter.events, (std::vector<std::string>{"show redo"}));
  clock.advance(2000);  // the pending one for Undo was dropped
  EXPECT_EQ(presenter.events.size(), 1u);
  timing.pointerLeave();
  clock.advance(kTooltipLeaveGraceMs);
  EXPECT_EQ(presenter.events.back(), "hide");
}

}  // namespace
}  // namespace zandiro
