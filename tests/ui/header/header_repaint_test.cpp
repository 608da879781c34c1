/*
 * Drives the header bar and the transport bar through real gestures and notifications inside a
 * ScreenWindow, and after each step checks that the screen, repainted only where the components
 * asked, still equals a fresh paint. The fixture forwards playback changes as workbench
 * notifications. It also lays both bars out again whenever the transport bar's preferred height
 * changes. Every gesture is followed by expectScreenRight, so a stale region is caught at the step
 * that left it. That check advances a virtual clock one frame at a time and compares after each
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/header/header_bar.h"
#include "ui/header/transport_bar.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/playing_workbench.h"
#include "ui/screen_window.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kWidth = 1112;
// The kit's buttons ease their colours over 75 ms of real time.
constexpr double kButtonEasingSeconds = 0.12;

// The header and the transport bar in a window whose screen is only ever
// repainted where the component tree asked. Playback, the MIDI lights and
// every other timer run on one virtual clock.
class HeaderRepaintTest : public ui_test::GuiTest, public ui_test::PlayingWorkbench {
 protected:
  HeaderRepaintTest() {
    // Turns each play or stop into kPlaybackChangedNotification, so anything listening for that
    // notification sees playback change during the test.
    playback.setOnChange([this] { workbench.notifications().post(kPlaybackChangedNotification); });
    window.addAndMakeVisible(header);
    window.addAndMakeVisible(bar);
    layOut();
    // Hooked after the first layout so that a height change, such as opening a panel, moves and
    // resizes the bar, and the screen check then covers the area the bar grew into or left.
    bar.onPreferredHeightChanged = [this] { layOut(); };
  }
  // Stops playback while the fixture is still whole, because the change callback set above
  // captures this.
  ~HeaderRepaintTest() override { playback.stop(); }

  void layOut() {
    header.setBounds(0, 0, kWidth, header.preferredHeight());
    bar.setBounds(0, header.getBottom() + 12, kWidth, bar.preferredHeight());
  }

  Store& store() { return workbench.store(); }
  juce::Point<int> at(juce::Component& c) { return window.centreOf(c); }
  void click(juce::Component& c) { window.clickAt(at(c)); }

  // Lets `seconds` pass frame by frame; after every frame the screen must
  // equal a fresh paint.
  void expectScreenRight(const std::string& step, double seconds = 0.2) {
    // The easing runs on real time, which rig.run below does not advance, so the message loop is
    // run past it first and eased colours have settled before frames are compared.
    window.runMessagesFor(kButtonEasingSeconds);
    // At 60 frames per second the default 0.2 s gives about 12 frames; ceil makes any fractional
    // remainder still count as a whole frame.
    const int frames = static_cast<int>(std::ceil(seconds / kFrameSeconds));
    // Between comparisons the lambda moves the shared virtual clock by one frame, which drives
    // playback, the MIDI lights and the other timers.
    EXPECT_TRUE(
        window.screenMatchesThroughFrames(step, frames, [this] { rig.run(kFrameSeconds); }));
  }

  ThemeLookAndFeel theme;
  ui_test::ScreenWindow window{kWidth, 260, theme};
  HeaderBar header{services};
  TransportBar bar{services};
};

TEST_F(HeaderRepaintTest, PanelsOpenAndCloseWithoutLeavingAnythingBehind) {
  expectScreenRight("shown");
  using Panel = std::pair<const char*, std::function<juce::Component&()>>;
  // The loop and arp panels open from their toggles' arrow buttons, because the toggles' main
  // buttons switch the feature itself.
  const Panel panels[] = {
      {"audio", [this]() -> juce::Component& { return bar.audioButton(); }},
      {"midi", [this]() -> juce::Component& { return bar.midiButton(); }},
      {"loop",
       [this]() -> juce::Component& { return bar.idleControls().loopToggle().arrowButton(); }},
      {"arp",
       [this]() -> juce::Component& { return bar.idleControls().arpToggle().arrowButton(); }},
  };
  for (const auto& [name, opener] : panels) {
    // Hovering before the click checks the hover highlight on its own, apart from the panel
    // opening.
    window.moveMouse(at(opener()));
    expectScreenRight(std::string("hover the ") + name + " button");
    click(opener());
    expectScreenRight(std::string("open the ") + name + " panel");
    // ASSERT ends the test at the first panel that fails to open, and the streamed name says which
    // panel it was.
    ASSERT_NE(bar.shownPanel(), TransportPanel::None) << name;
    click(bar.closeButton());
    expectScreenRight(std::string("close the ") + name + " panel");
    ASSERT_EQ(bar.shownPanel(), TransportPanel::None) << name;
  }

  // Type In belongs to the header, not the transport bar, and closes through its row's cancel
  // button rather than the bar's close button.
  click(header.typeInButton());
  expectScreenRight("open Type In");
  click(header.typeInRow().cancelButton());
  expectScreenRight("close Type In");
}

TEST_F(HeaderRepaintTest, LightsDotsAndLevelsRepaintWhereTheyChange) {
  window.moveMouse(at(bar.playButton()));
  click(bar.playButton());
  ASSERT_TRUE(playback.isPlaying());
  // Gives playback 1.5 s instead of the default 0.2 s, so the blinking dot is compared over many
  // frames.
  expectScreenRight("play: the metronome dot blinks", 1.5);
  click(bar.playButton());
  expectScreenRight("stop: the dot goes");

  // Posting the activity notification lights the light without any MIDI device. 0.15 s is longer
  // than the light's 60 ms hold, so within the span it also goes out.
  workbench.notifications().post(kMidiInNotification);
  expectScreenRight("MIDI in lights up and goes out", 0.15);
  workbench.notifications().post(kMidiOutNotification);
  expectScreenRight("MIDI out lights up and goes out", 0.15);

  click(bar.midiArmButton());
  expectScreenRight("arm MIDI");
  click(bar.midiArmButton());
  expectScreenRight("disarm MIDI");

  LevelStrip& strip = bar.volumeControl().strip();
  // Both points sit 4 px inside the strip's ends and are turned into window coordinates, because
  // the window dispatches the mouse.
  const auto left = window.getLocalPoint(&strip, strip.getLocalBounds().getCentre().withX(4));
  const auto right =
      window.getLocalPoint(&strip, strip.getLocalBounds().getCentre().withX(strip.getWidth() - 4));
  window.pressMouse(right);
  expectScreenRight("press the level strip");
  // A second press while the button is still held moves the pointer with the button down, which
  // the window delivers as a drag to the left end.
  window.pressMouse(left);
  expectScreenRight("drag the volume down");
  window.releaseMouse(left);
  expectScreenRight("release the volume");
  click(bar.volumeControl().muteButton());
  expectScreenRight("mute");

  click(header.moodControl().segment(1));
  expectScreenRight("choose a mood");
  click(header.complexityControl().segment(2));
  expectScreenRight("choose a complexity");
  click(header.accidentalsButton());
  expectScreenRight("switch the accidentals");
  // Moves the pointer to y 250 in the 260 px window, below both bars, so hover highlights must
  // clear.
  window.moveMouse({kWidth / 2, 250});
  expectScreenRight("leave the bars");
}

}  // namespace
}  // namespace zandiro
