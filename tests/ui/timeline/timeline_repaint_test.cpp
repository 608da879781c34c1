/*
 * Checks that the timeline never leaves stale pixels on screen. A Timeline inside a ScreenWindow
 * is driven by pointer gestures, playback and store changes. After each step, and after every
 * frame that follows it, the screen built only from the reported repaint areas must equal a fresh
 * full paint. The suite runs once for each value of the bool given to PlayingWorkbench, named
 * Animated and Reduced. rig.run moves a virtual clock shared by playback and timers forward by one
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/kit/theme_look_and_feel.h"
#include "ui/playing_workbench.h"
#include "ui/screen_window.h"
#include "ui/timeline/timeline.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

// At 60 frames per second, a wait of 0.1 s in expectScreenRight rounds up to about 6 frames, and a
// wait of 0 gives no frames, so only the state right after the event is compared.
constexpr double kFrameSeconds = 1.0 / 60;

// A timeline in a window whose screen is only ever repainted where the
// component tree asked, driven by the pointer. Playback and every timer run
// on one virtual clock, so animations are stepped frame by frame.
class TimelineRepaintTest : public ui_test::GuiTest,
                            public ::testing::WithParamInterface<bool>,
                            public ui_test::PlayingWorkbench {
 protected:
  TimelineRepaintTest() : PlayingWorkbench(GetParam()) {
    // Playback changes are posted as workbench notifications, so the timeline learns of them
    // through the same path it listens on.
    playback.setOnChange([this] { workbench.notifications().post(kPlaybackChangedNotification); });
    Progression chords;
    int root = 0;
    // Five major chords of 4, 2, 3, 4 and 2 beats, with roots stepping by 7 mod 12 (0, 7, 2, 9,
    // 4), so the row mixes card sizes and colours.
    for (int beats : {4, 2, 3, 4, 2}) {
      Chord fields;
      fields.root = root;
      fields.type = "Major";
      fields.durationBeats = beats;
      root = (root + 7) % 12;
      chords.push_back(makeChord(fields));
    }
    store().setProgression(chords);
    store().select(0);
    // The timeline is built only after the store holds the progression and the first card is
    // selected, and it fills the window's width.
    timeline = std::make_unique<Timeline>(services);
    window.addAndMakeVisible(*timeline);
    timeline->setBounds(0, 0, window.getWidth(), kScrollAreaHeight);
  }
  ~TimelineRepaintTest() override {
    // Playback is stopped while the timeline still exists, and the timeline goes before the
    // members and bases that its services come from.
    playback.stop();
    timeline.reset();
  }

  Store& store() { return workbench.store(); }
  ChordCard& card(int index) { return timeline->card(index); }
  juce::Point<int> at(juce::Component& c) { return window.centreOf(c); }
  // A point on a card's body, clear of its header, lock and strip.
  juce::Point<int> bodyOf(int index) {
    ChordCard& chordCard = card(index);
    // The centre rect is in the card's own coordinates, so it is converted into window
    // coordinates.
    return window.getLocalPoint(&chordCard, chordCard.rects().centre.getCentre());
  }

  // Lets `seconds` pass frame by frame; after every frame the screen must
  // equal a fresh paint.
  void expectScreenRight(const std::string& step, double seconds = 0.3) {
    const int frames = static_cast<int>(std::ceil(seconds / kFrameSeconds));
    EXPECT_TRUE(
        window.screenMatchesThroughFrames(step, frames, [this] { rig.run(kFrameSeconds); }));
  }

  // Moves the pointer from `from` to `to` in a few steps with the button held.
  void dragThrough(juce::Point<int> from, juce::Point<int> to, const std::string& step,
                   juce::ModifierKeys mods = {}) {
    window.pressMouse(from, mods);
    expectScreenRight(step + ": pressed", 0);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
      // Repeated presses at points between the two ends move the pointer with the button still
      // down. Integer steps are taken per axis, and the fourth step lands exactly on `to`.
      window.pressMouse(from + (to - from) * i / kSteps, mods);
      expectScreenRight(step + ": moved " + std::to_string(i), 0.1);
    }
    window.releaseMouse(to, mods);
    // The default wait after the release lets any settling animation run to its end under the
    // frame checks.
    expectScreenRight(step + ": released");
  }

  ThemeLookAndFeel theme;
  ui_test::ScreenWindow window{1152, kScrollAreaHeight + 40, theme};
  std::unique_ptr<Timeline> timeline;
};

// A single scenario in which each step starts from the state the previous one left, so card
// indices depend on the reorders, the added card and the deletion before them.
TEST_P(TimelineRepaintTest, EveryGestureLeavesTheScreenAsAFreshPaint) {
  expectScreenRight("shown");

  window.moveMouse(bodyOf(1));
  expectScreenRight("hover card 2");
  window.moveMouse(bodyOf(3));
  expectScreenRight("hover card 4");

  window.clickAt(bodyOf(1));
  expectScreenRight("select card 2");
  window.clickAt(bodyOf(2));
  expectScreenRight("select card 3 instead");
  window.clickAt(bodyOf(4), juce::ModifierKeys::shiftModifier);
  expectScreenRight("shift-click card 5");
  window.clickAt(bodyOf(3), juce::ModifierKeys::commandModifier);
  expectScreenRight("command-click card 4 out");
  // A plain click selects index 1, then index 2. Shift-click extends the selection to 2..4, and
  // command-click removes 3, leaving {2, 4}. The drag that follows relies on this selection.
  ASSERT_EQ(store().state().selected, (std::vector<int>{2, 4}));

  // Carries the selection: card 4 gathers first, then the block moves.
  dragThrough(bodyOf(2), bodyOf(0), "reorder a selection");
  window.clickAt(bodyOf(3));
  dragThrough(bodyOf(3), bodyOf(1) + juce::Point<int>(-30, 0), "reorder one card");

  window.moveMouse(at(card(1).rightGrip()));
  expectScreenRight("over the grip");
  dragThrough(at(card(1).rightGrip()), at(card(1).rightGrip()) + juce::Point<int>(85, 0),
              "resize card 2");
  dragThrough(at(card(2).leftGrip()), at(card(2).leftGrip()) + juce::Point<int>(-40, 0),
              "resize card 3 from the left");

  window.clickAt(at(timeline->addChordButton()));
  expectScreenRight("add a chord");
  ASSERT_EQ(timeline->cardCount(), 6);

  window.clickAt(bodyOf(2));
  window.clickAt(at(card(2).menuTrigger()));
  expectScreenRight("open the card menu");
  ASSERT_NE(timeline->cardMenu(), nullptr);
  // The last item in the card menu is taken as delete; the card count check confirms it.
  timeline->cardMenu()->choose(timeline->cardMenu()->itemCount() - 1);
  expectScreenRight("delete card 3");
  ASSERT_EQ(timeline->cardCount(), 5);

  dragThrough(at(timeline->selectionStrip()).withX(bodyOf(0).x),
              at(timeline->selectionStrip()).withX(bodyOf(2).x), "select by rectangle");

  window.moveMouse(bodyOf(1));
  playback.play();
  // Playback runs for 3.2 s so the playing card moves along the row while the pointer hovers over
  // card 2.
  expectScreenRight("play", 3.2);
  // A playing card shows no ring, even when selected.
  ASSERT_TRUE(playback.playingIndex().has_value());
  store().select(*playback.playingIndex());
  expectScreenRight("select the playing card", 0.3);
  ASSERT_TRUE(playback.playingIndex().has_value());
  ChordCard& playing = card(*playback.playingIndex());
  // The card is both playing and selected, yet its shown ring is fully hidden.
  EXPECT_TRUE(playing.model().playing);
  EXPECT_TRUE(playing.model().selected);
  EXPECT_EQ(playing.shownStyle().ringAlpha, 0);
  window.moveMouse(bodyOf(3));
  expectScreenRight("hover while playing");
  playback.stop();
  expectScreenRight("stop");

  window.clickAt(bodyOf(0));
  window.pressMouse(at(card(3).header()));
  // Holding the header for 0.7 s with no movement is the long press; the release that follows
  // selects every card, and each ring shows fully.
  expectScreenRight("long-press a header", 0.7);
  window.releaseMouse(at(card(3).header()));
  expectScreenRight("select all");
  ASSERT_EQ(store().state().selected.size(), 5u);
  for (int i = 0; i < timeline->cardCount(); ++i)
    EXPECT_EQ(card(i).shownStyle().ringAlpha, 1) << "card " << i + 1;
  window.moveMouse(at(timeline->selectionStrip()).withX(bodyOf(4).x));
  expectScreenRight("leave the cards");
}

// A true parameter names the run Reduced, and false names it Animated.
INSTANTIATE_TEST_SUITE_P(Motion, TimelineRepaintTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reduced" : "Animated"; });

}  // namespace
}  // namespace zandiro
