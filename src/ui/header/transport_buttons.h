#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/icon_button.h"
#include "ui/kit/kit_button.h"

namespace zandiro {

// The MIDI arm button "●": red text while disarmed; armed, a red fill with a
// glow that slowly pulses. Its bounds leave room for the glow around the
// 32 px square it draws and answers the pointer in.
class MidiArmButton : public KitButton {
 public:
  static constexpr int kGlowRadius = 8;
  static constexpr double kPulsePeriodMs = 2000;
  static constexpr float kPulseLowestOpacity = 0.5f;

  MidiArmButton();
  ~MidiArmButton() override;

  void setArmed(bool armed);
  bool isArmed() const { return armed; }
  // Off when the system asks for reduced motion: armed then stays steady.
  void setPulses(bool pulses);
  bool isPulsing() const { return pulser.isTimerRunning(); }

  bool hitTest(int x, int y) override;
  void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

 protected:
  void paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                    const ButtonColours& colours) override;

 private:
  // The kit button keeps its own timer for colour easing; the pulse has this one.
  struct Pulse : juce::Timer {
    explicit Pulse(MidiArmButton& button) : button(button) {}
    void timerCallback() override { button.pulse(); }
    MidiArmButton& button;
  };
  void pulse();

  void startOrStopPulse();

  bool armed = false;
  bool pulses = true;
  Pulse pulser{*this};
};

// The metronome toggle: a 16 px metronome, filled while on, and while
// playback runs a dot in its top right corner that blinks with each click.
class MetronomeButton : public IconButton {
 public:
  static constexpr float kIconSize = 16;
  static constexpr float kDotSize = 6;

  MetronomeButton();

  void setBeat(bool playing, bool blink);
  bool showsDot() const { return playing; }
  bool dotLit() const { return playing && blink; }

  void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

 private:
  bool playing = false;
  bool blink = false;
};

}  // namespace zandiro
