#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "loop/interface_loop.h"

namespace zandiro {

// One MIDI activity light: lit for 60 ms after each event, each event
// starting the 60 ms afresh.
class MidiLight : public juce::Component, public juce::SettableTooltipClient {
 public:
  static constexpr double kLitSeconds = 0.06;
  static constexpr float kDotSize = 6;
  static constexpr float kUnlitOpacity = 0.75f;

  enum class Kind { Input, Output };

  MidiLight(InterfaceLoop& loop, Kind kind);
  ~MidiLight() override;

  void flash();
  bool isLit() const { return lit; }
  Kind lightKind() const { return kind; }

 private:
  void changed();

  InterfaceLoop& loop;
  Kind kind;
  bool lit = false;
  InterfaceLoop::TimerId timer = 0;
};

// The input light above the output light. It draws both, so that the output
// light's glow may spill over its neighbour; the lights themselves only
// carry the tooltips.
class MidiLights : public juce::Component {
 public:
  static constexpr int kWidth = 18;  // the dots and the output light's glow
  static constexpr int kGap = 4;

  explicit MidiLights(InterfaceLoop& loop);

  MidiLight& input() { return in; }
  MidiLight& output() { return out; }

  void paint(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  void paintLight(juce::Graphics& g, const MidiLight& light);

  MidiLight in, out;
};

}  // namespace zandiro
