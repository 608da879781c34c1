#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

#include "midi/midi_port_refresh.h"
#include "ui/frame/notifications.h"
#include "ui/frame/ui_services.h"
#include "ui/header/arp_panel.h"
#include "ui/header/audio_panel.h"
#include "ui/header/loop_panel.h"
#include "ui/header/midi_lights.h"
#include "ui/header/midi_panel.h"
#include "ui/header/transport_buttons.h"
#include "ui/header/transport_rules.h"
#include "ui/header/volume_control.h"
#include "ui/kit/edge_fades.h"
#include "ui/kit/kit_button.h"
#include "ui/kit/split_toggle.h"

namespace zandiro {

// Loop and arpeggiator toggles, tempo and metronome: the middle of the
// transport bar while no settings panel is open.
class IdleTransportControls : public juce::Component {
 public:
  static constexpr int kGap = 16;
  static constexpr int kLoopWidth = 88;
  static constexpr int kArpWidth = 120;

  IdleTransportControls(Store& store, DismissalRegistry& dismissals);

  void show(const WorkbenchState& state);
  void showBeat(bool playing, bool blink) { metronome.setBeat(playing, blink); }
  int idealWidth() const;

  SplitToggle& loopToggle() { return loop; }
  SplitToggle& arpToggle() { return arp; }
  NumberStepper& tempo() { return bpm; }
  MetronomeButton& metronomeButton() { return metronome; }

  void resized() override;

 private:
  Store& store;
  SplitToggle loop, arp;
  NumberStepper bpm;
  MetronomeButton metronome;
};

// The second region: Play, MIDI arm, the idle controls or one settings
// panel, the panel buttons, the MIDI lights and the volume.
class TransportBar : public juce::Component {
 public:
  static constexpr int kInnerMargin = 12;
  static constexpr int kGap = 12;
  static constexpr int kPlayWidth = 80;
  static constexpr float kPlayTextSize = 14;
  static constexpr int kDividerHeight = 20;
  static constexpr int kCloseWidth = 64;
  static constexpr int kPanelButtonWidth = 56;

  explicit TransportBar(UiServices& services);
  ~TransportBar() override;

  int preferredHeight() const;
  // Called when an open panel changes the bar's height.
  std::function<void()> onPreferredHeightChanged;

  TransportPanel shownPanel() const { return panel.value_or(TransportPanel::None); }
  const MidiPortLists& midiPorts() const { return ports; }

  KitButton& playButton() { return play; }
  MidiArmButton& midiArmButton() { return arm; }
  IdleTransportControls& idleControls() { return idle; }
  LoopPanel& loopPanel() { return loopSettings; }
  ArpPanel& arpPanel() { return arpSettings; }
  AudioPanel& audioPanel() { return audioSettings; }
  MidiPanel& midiPanel() { return midiSettings; }
  KitButton& closeButton() { return close; }
  KitButton& audioButton() { return audio; }
  KitButton& midiButton() { return midi; }
  MidiLights& midiLights() { return lights; }
  VolumeControl& volumeControl() { return volume; }

  // Fetches the port lists after the current update, when MIDI is in use.
  void scheduleMidiPortDiscovery();

  void paint(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  void showStore();
  void showPlayback();
  void layOutMiddle();
  void discoverMidiPorts();
  juce::Component& middleContent();

  UiServices& services;
  Store& store;
  std::optional<TransportPanel> panel;  // none until first shown
  bool midiPanelWasOpen = false;
  int lastPreferredHeight = 0;
  MidiPortLists ports;

  KitButton play;
  MidiArmButton arm;
  FadingViewport middle;
  juce::Component middleRow;
  IdleTransportControls idle;
  LoopPanel loopSettings;
  ArpPanel arpSettings;
  AudioPanel audioSettings;
  MidiPanel midiSettings;
  KitButton close, audio, midi;
  MidiLights lights;
  VolumeControl volume;

  Subscription subscription;
  Notifications::Listener playbackChanged, midiIn, midiOut;
};

}  // namespace zandiro
