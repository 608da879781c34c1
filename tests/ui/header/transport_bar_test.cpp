/*
 * Drives a TransportBar built from the WorkbenchRig's services without a window, either by
 * clicking its controls or by calling their mouse, key and accessibility handlers directly.
 * Results are checked in the store's state, in the audio engine and in the bar's own controls. The
 * bar reads its state from the store, so the tests set up their conditions with store setters, for
 * example opening the loop panel with setShowLoopSetup. The MidiLight test instead builds a light
 * on its own InterfaceLoop, whose clock the test moves by hand.
 */
#include "ui/header/transport_bar.h"

#include <gtest/gtest.h>

#include "audio/playback_controller.h"
#include "state/commands.h"
#include "ui/header/header_test_rig.h"
#include "ui/header/transport_texts.h"
#include "ui/header/ui_string.h"
#include "ui/kit/theme.h"

namespace zandiro {
namespace {

using ui_test::click;
using ui_test::mouseEventAt;

class TransportBarTest : public header_test::WorkbenchRig {
 protected:
  // Gives the bar a size, so its children get laid out and centre clicks and snapshots have an
  // area to work on.
  TransportBarTest() { bar.setBounds(0, 0, 1112, bar.preferredHeight()); }

  // Builds a mouse event at a point local to target, so a test can call that component's handlers
  // directly.
  juce::MouseEvent at(juce::Component& target, float x, float y) {
    return mouseEventAt(target, {x, y});
  }

  TransportBar bar{services};
};

TEST_F(TransportBarTest, PlayStartsAndStopsPlayback) {
  click(bar.playButton());
  EXPECT_TRUE(services.playback.isPlaying());
  EXPECT_EQ(bar.playButton().label(), uiString(kStopLabel));
  click(bar.playButton());
  EXPECT_FALSE(services.playback.isPlaying());
  EXPECT_EQ(bar.playButton().label(), uiString(kPlayLabel));
}

TEST_F(TransportBarTest, ArmingSwitchesAnOffInputToStepEntry) {
  // Arming while the input is off also switches the mode to Step; disarming leaves the mode at
  // Step.
  click(bar.midiArmButton());
  EXPECT_EQ(store().state().midiInMode, MidiInMode::Step);
  EXPECT_TRUE(store().state().midiInArmed);
  EXPECT_TRUE(bar.midiArmButton().isArmed());

  click(bar.midiArmButton());
  EXPECT_FALSE(store().state().midiInArmed);
  EXPECT_EQ(store().state().midiInMode, MidiInMode::Step);
}

TEST_F(TransportBarTest, ArmedButtonPulsesUnlessMotionIsReduced) {
  click(bar.midiArmButton());
  EXPECT_TRUE(bar.midiArmButton().isPulsing());
  click(bar.midiArmButton());
  EXPECT_FALSE(bar.midiArmButton().isPulsing());

  // Copies the services with reducedMotion switched on, so this second bar works on the same store
  // but must show arming without pulsing.
  UiServices still = services;
  still.reducedMotion = true;
  TransportBar steady{still};
  click(steady.midiArmButton());
  ASSERT_TRUE(steady.midiArmButton().isArmed());
  EXPECT_FALSE(steady.midiArmButton().isPulsing());
  // An alpha of exactly 1 shows the button is not caught part way through a fade.
  EXPECT_EQ(steady.midiArmButton().getAlpha(), 1.0f);
}

TEST_F(TransportBarTest, ArpToggleAlwaysTurnsOnInUpAndLabelsTripletBeforeDotted) {
  // Starting from Down, the first click turns the arpeggiator off, and the next click turns it on
  // in Up, not back in Down.
  store().setArpMode(ArpMode::Down);
  auto& toggle = bar.idleControls().arpToggle();
  click(toggle.mainButton());
  EXPECT_EQ(store().state().arpMode, ArpMode::Off);
  EXPECT_EQ(toggle.mainButton().label(), "Arp");
  click(toggle.mainButton());
  EXPECT_EQ(store().state().arpMode, ArpMode::Up);

  store().setArpRate(ArpRate::Sixteenth);
  store().setArpTriplet(true);
  store().setArpDotted(true);
  // With both triplet and dotted set, the label shows only the triplet mark, followed by the Up
  // arrow.
  EXPECT_EQ(toggle.mainButton().label(), uiString("Arp 1/16t ↑"));
}

TEST_F(TransportBarTest, ArpPanelChoicesSwitchAnOffArpeggiatorOnInUp) {
  click(bar.idleControls().arpToggle().arrowButton());
  ASSERT_EQ(bar.shownPanel(), TransportPanel::Arp);
  auto& panel = bar.arpPanel();

  // The rate already chosen still switches it on.
  ASSERT_EQ(panel.rateControl().selectedIndex(), static_cast<int>(ArpRate::Eighth));
  // Clicking the rate segment that is already selected still switches the arpeggiator on.
  click(panel.rateControl().segment(static_cast<int>(ArpRate::Eighth)));
  EXPECT_EQ(store().state().arpMode, ArpMode::Up);

  store().setArpMode(ArpMode::Off);
  // Choosing Dot clears triplet, so the two timings are exclusive in the store.
  click(panel.timingControl().segment(2));  // Dot
  EXPECT_EQ(store().state().arpMode, ArpMode::Up);
  EXPECT_TRUE(store().state().arpDotted);
  EXPECT_FALSE(store().state().arpTriplet);

  // Segment 3 of the mode control selects Stack.
  click(panel.modeControl().segment(3));
  EXPECT_EQ(store().state().arpMode, ArpMode::Stack);
  click(panel.retriggerButton());
  // Retrigger starts on, so one click turns it off, and the tooltip then names the Free-Run
  // behaviour.
  EXPECT_FALSE(store().state().arpRetrigger);
  EXPECT_TRUE(panel.retriggerButton().getTooltip().startsWith("Free-Run"));
}

TEST_F(TransportBarTest, DraggingTheTempoUpThirtyPixelsAddsTwenty) {
  store().setBpm(100);
  auto& field = bar.idleControls().tempo().field();
  // Pressing at y 40 and dragging to y 10 is 30 px up, which under draggedValue is 20 steps: 100
  // becomes 120.
  field.mouseDown(at(field, 20, 40));
  field.mouseDrag(at(field, 20, 10));
  EXPECT_EQ(store().state().bpm, 120);
  EXPECT_TRUE(field.isDragging());
  field.mouseUp(at(field, 20, 10));
  EXPECT_FALSE(field.isTyping());
  EXPECT_EQ(store().state().bpm, 120);
}

TEST_F(TransportBarTest, ASmallMoveThenReleaseTypesAfterMovingOneStep) {
  store().setBpm(100);
  auto& field = bar.idleControls().tempo().field();
  field.mouseDown(at(field, 20, 40));
  // A 2 px move is within the 3 px drag threshold, yet it still moves one step (2 / 1.5 rounds to
  // 1), and the release then opens typing on the new value.
  field.mouseDrag(at(field, 20, 38));
  field.mouseUp(at(field, 20, 38));
  EXPECT_EQ(store().state().bpm, 101);
  EXPECT_TRUE(field.isTyping());
  EXPECT_EQ(field.editor().getText(), "101");
}

TEST_F(TransportBarTest, TypedTempoIsClampedOrFallsBack) {
  auto& field = bar.idleControls().tempo().field();
  struct Case {
    const char* typed;
    double bpm;
  };
  // 300 clamps to 240, empty text falls back to 120, and 87 is kept. The last case leaves 87 as
  // the value that the Escape check below expects to survive.
  for (const Case& c : {Case{"300", 240}, Case{"", 120}, Case{"87", 87}}) {
    field.startTyping();
    field.editor().setText(c.typed, juce::dontSendNotification);
    field.editor().onReturnKey();  // the field posts Enter; here it arrives at once
    EXPECT_EQ(store().state().bpm, c.bpm) << c.typed;
    EXPECT_FALSE(field.isTyping());
  }

  // Escape, directly or through the registry, leaves the tempo alone.
  field.startTyping();
  field.editor().setText("200", juce::dontSendNotification);
  // escape() returns true because the open field took the Escape, closing typing without
  // committing 200.
  EXPECT_TRUE(services.dismissals.escape());
  EXPECT_FALSE(field.isTyping());
  EXPECT_EQ(store().state().bpm, 87);

  // A press elsewhere commits.
  field.startTyping();
  field.editor().setText("150", juce::dontSendNotification);
  juce::Component elsewhere;
  // A press at a far point on a different component commits the typed 150, unlike Escape.
  services.dismissals.examinePress({5000, 5000}, &elsewhere, false);
  EXPECT_EQ(store().state().bpm, 150);
}

TEST_F(TransportBarTest, TempoStepperAndWheelStayInRange) {
  store().setBpm(239);
  auto& tempo = bar.idleControls().tempo();
  // From 239 one increment reaches the maximum, 240, and the increment button is then disabled.
  click(tempo.stepper().incrementButton());
  EXPECT_EQ(store().state().bpm, 240);
  EXPECT_FALSE(tempo.stepper().incrementButton().isEnabled());

  juce::MouseWheelDetails down{};
  // Any negative deltaY, however small, is one step down.
  down.deltaY = -0.1f;
  tempo.field().mouseWheelMove(at(tempo.field(), 10, 10), down);
  EXPECT_EQ(store().state().bpm, 239);
}

TEST_F(TransportBarTest, PanelButtonsOpenOnePanelAtATimeAndCloseReturnsToIdle) {
  // While a panel is shown the close button replaces the panel buttons.
  click(bar.audioButton());
  EXPECT_EQ(bar.shownPanel(), TransportPanel::Audio);
  EXPECT_TRUE(bar.closeButton().isVisible());
  EXPECT_FALSE(bar.audioButton().isVisible());

  // The envelope decrement steps synthTime down by one, from 50 to 49.
  click(bar.audioPanel().envelope().stepper().decrementButton());
  EXPECT_EQ(store().state().synthTime, 49);

  click(bar.closeButton());
  EXPECT_EQ(bar.shownPanel(), TransportPanel::None);
  EXPECT_TRUE(bar.idleControls().isVisible());

  click(bar.idleControls().loopToggle().arrowButton());
  EXPECT_EQ(bar.shownPanel(), TransportPanel::Loop);
}

TEST_F(TransportBarTest, LoopPanelButtonsFollowTheLoopRange) {
  store().setProgression(ui_test::chords({{0, "Major"}, {5, "Major"}, {7, "Major"}}));
  store().setShowLoopSetup(true);
  auto& panel = bar.loopPanel();
  // After the progression is set the store puts loopEnd at 12, and the range checks below rely on
  // that.
  ASSERT_EQ(store().state().loopEnd, 12);
  EXPECT_EQ(panel.rangeLabel().text(), uiString("Start: 0 — End: 12"));
  // While the loop covers the whole progression, none of the three loop actions is available.
  EXPECT_FALSE(panel.resetButton().isEnabled());
  EXPECT_FALSE(panel.cropButton().isEnabled());
  EXPECT_FALSE(panel.bracketsButton().isEnabled());

  store().setLoopRange(4, 8);
  EXPECT_TRUE(panel.cropButton().isEnabled());
  click(panel.bracketsButton());
  EXPECT_FALSE(store().state().loopBracketsEnabled);
  EXPECT_EQ(panel.bracketsButton().label(), "Enable");
  // Reset returns the loop to the whole progression, 0 to 12.
  click(panel.resetButton());
  EXPECT_EQ(store().state().loopStart, 0);
  EXPECT_EQ(store().state().loopEnd, 12);
}

TEST_F(TransportBarTest, VolumeBarsShowTheLevel) {
  auto& strip = bar.volumeControl().strip();
  const juce::Colour lit = kLightThemePalette.controlActive;
  auto litBars = [&] {
    const juce::Image image = ui_test::snapshot(strip);
    int count = 0;
    // Bars are centred in the strip. The sample x of left + bar * 5 + 1 lands inside each bar only
    // while kBarWidth + kBarGap is 5.
    const int barsWidth = 9 * LevelStrip::kBarWidth + 8 * LevelStrip::kBarGap;
    const int left = (strip.getWidth() - barsWidth) / 2;
    for (int bar = 0; bar < 9; ++bar)
      if (ui_test::near(image.getPixelAt(left + bar * 5 + 1, strip.getHeight() / 2), lit, 8))
        ++count;
    return count;
  };
  struct Case {
    double db;
    int bars;
  };
  // These are the same counts that litVolumeBars gives for 0, +6 and −40 dB.
  for (const Case& c : {Case{0, 8}, Case{6, 9}, Case{-40, 0}}) {
    store().setVolume(c.db);
    EXPECT_EQ(litBars(), c.bars) << c.db;
  }
  store().setIsMuted(true);
  EXPECT_EQ(litBars(), 0);
}

TEST_F(TransportBarTest, TheStripSetsTheVolumeByPointerKeysAndDoubleClick) {
  auto& strip = bar.volumeControl().strip();
  // Pressing at x 0 gives the scale minimum, −40 dB, and the engine's master volume changes at the
  // same moment as the store.
  strip.mouseDown(at(strip, 0, 10));
  EXPECT_EQ(store().state().volume, -40);
  EXPECT_EQ(services.engine.masterVolume(), -40);  // heard at once
  // Dragging 30 px past the right edge clamps to the +6 dB maximum. The chip shows the value while
  // dragging and hides on release.
  strip.mouseDrag(at(strip, static_cast<float>(strip.getWidth()) + 30, 10));
  EXPECT_EQ(store().state().volume, 6);
  EXPECT_TRUE(bar.volumeControl().chip().isVisible());
  EXPECT_EQ(bar.volumeControl().chip().text(), "+6 dB");
  strip.mouseUp(at(strip, 0, 10));
  EXPECT_FALSE(bar.volumeControl().chip().isVisible());

  // A double-click resets the volume to 0 dB, the left key steps down 1 dB, and Home jumps to the
  // −40 dB minimum.
  strip.mouseDoubleClick(at(strip, 5, 10));
  EXPECT_EQ(store().state().volume, 0);
  strip.keyPressed(juce::KeyPress(juce::KeyPress::leftKey));
  EXPECT_EQ(store().state().volume, -1);
  strip.keyPressed(juce::KeyPress(juce::KeyPress::homeKey));
  EXPECT_EQ(store().state().volume, -40);

  // Without a window JUCE hands out no handler; the strip's own is asked directly.
  const auto handler = strip.createAccessibilityHandler();
  EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::slider);
  auto* value = handler->getValueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->getCurrentValueAsString(), "-40 dB");
  EXPECT_EQ(value->getRange().getMaximumValue(), 6);
  // Setting a value through the accessibility interface writes it to the store like a gesture
  // would.
  value->setValue(3);
  EXPECT_EQ(store().state().volume, 3);
}

TEST_F(TransportBarTest, MutingSilencesAndFreezesTheStrip) {
  store().setVolume(-6);
  click(bar.volumeControl().muteButton());
  EXPECT_TRUE(store().state().isMuted);
  // Muting keeps the volume at −6, stores it as preMuteVolume, and sends only kMutedLevelDb to the
  // engine.
  EXPECT_EQ(store().state().preMuteVolume, -6);
  EXPECT_EQ(services.engine.masterVolume(), kMutedLevelDb);

  auto& strip = bar.volumeControl().strip();
  EXPECT_FALSE(strip.getWantsKeyboardFocus());
  // While muted the strip ignores the press at x 0 (which would mean −40) and the End key, so the
  // volume stays at −6.
  strip.mouseDown(at(strip, 0, 10));
  strip.keyPressed(juce::KeyPress(juce::KeyPress::endKey));
  EXPECT_EQ(store().state().volume, -6);
  EXPECT_EQ(strip.createAccessibilityHandler()->getValueInterface()->getCurrentValueAsString(),
            "Muted");

  click(bar.volumeControl().muteButton());
  EXPECT_FALSE(store().state().isMuted);
  EXPECT_EQ(store().state().volume, -6);
  // Unmuting sends the kept −6 dB back to the engine.
  EXPECT_EQ(services.engine.masterVolume(), -6);
}

TEST_F(TransportBarTest, OpeningTheMidiPanelChoosesTheFirstOutput) {
  midiBackend->addDestination("Synth A");
  midiBackend->addDestination("Synth B");
  // Port discovery waits until MIDI is in use (see wantsMidiPortDiscovery), so running due tasks
  // here chooses nothing.
  workbench.interfaceLoop().runDue();  // nothing chosen yet: no discovery at start
  EXPECT_FALSE(store().state().midiOutPortId.has_value());

  click(bar.midiButton());
  EXPECT_EQ(bar.shownPanel(), TransportPanel::Midi);
  // Opening the panel makes discovery wanted; the next loop pass finds the destinations and
  // chooses the first one.
  workbench.interfaceLoop().runDue();
  EXPECT_EQ(store().state().midiOutPortId, "Synth A");
  auto& outputs = bar.midiPanel().outputDevice();
  // The list holds the off entry plus the two ports, so index 1 is Synth A.
  ASSERT_EQ(outputs.items().size(), 3u);
  EXPECT_EQ(outputs.items()[0], "MIDI Out Off");
  EXPECT_EQ(outputs.selectedIndex(), 1);

  outputs.openMenu();
  ASSERT_NE(outputs.menu(), nullptr);
  // Choosing entry 0, the off entry, clears the output port.
  outputs.menu()->choose(0);
  EXPECT_FALSE(store().state().midiOutPortId.has_value());
}

TEST_F(TransportBarTest, MidiModeChoiceArmsOnlyStepEntry) {
  store().setShowMidiSetup(true);
  auto& mode = bar.midiPanel().modeControl();
  // Segment 1 (Step) arms the input; segment 2 (Trigger) disarms it.
  click(mode.segment(1));
  EXPECT_EQ(store().state().midiInMode, MidiInMode::Step);
  EXPECT_TRUE(store().state().midiInArmed);
  click(mode.segment(2));
  EXPECT_EQ(store().state().midiInMode, MidiInMode::Trigger);
  EXPECT_FALSE(store().state().midiInArmed);

  bar.midiPanel().inputChannel().openMenu();
  // Entry 10 is channel 10, because entry 0 is Omni and channel n sits at entry n.
  bar.midiPanel().inputChannel().menu()->choose(10);
  EXPECT_EQ(store().state().midiInChannel, 10);
}

TEST_F(TransportBarTest, ActivityNotificationsLightTheMidiLights) {
  EXPECT_FALSE(bar.midiLights().input().isLit());
  services.notifications.post(kMidiInNotification);
  EXPECT_TRUE(bar.midiLights().input().isLit());
  EXPECT_FALSE(bar.midiLights().output().isLit());
  services.notifications.post(kMidiOutNotification);
  EXPECT_TRUE(bar.midiLights().output().isLit());
}

TEST(MidiLight, StaysLitSixtyMillisecondsAfterTheLastEvent) {
  juce::ScopedJuceInitialiser_GUI gui;
  double nowSeconds = 10;
  // The loop reads its time from nowSeconds, which advanceMs moves by hand before running the due
  // tasks.
  InterfaceLoop loop([&] { return nowSeconds; });
  MidiLight light(loop, MidiLight::Kind::Output);
  auto advanceMs = [&](int ms) {
    nowSeconds += ms / 1000.0;
    loop.runDue();
  };
  light.flash();
  advanceMs(50);
  light.flash();  // starts the 60 ms afresh
  advanceMs(50);
  EXPECT_TRUE(light.isLit());
  // The second flash came at 50 ms, so at 100 ms the light has been lit for 50 ms and is still on;
  // at 111 ms it has been 61 ms, past the 60 ms hold.
  advanceMs(11);
  EXPECT_FALSE(light.isLit());
}

}  // namespace
}  // namespace zandiro
