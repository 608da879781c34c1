#pragma once

#include <string_view>

namespace zandiro {

class Store;
class Commands;
class Notifications;
class DismissalRegistry;
class PlaybackController;
class ChordAudition;
class MidiDevices;
class SoundEngine;
class InterfaceLoop;
class AudioOutputChoices;

// Posted whenever a MIDI message arrives on the chosen input; the control
// bar lights its input light for it (the output light follows
// "brevika:midi-out").
inline constexpr std::string_view kMidiInNotification = "zandiro:midi-in";

// Posted after Play, Stop, the playing card, its step or the metronome blink
// changed (PlaybackController has room for one listener; the workbench
// passes its news on to everyone through this).
inline constexpr std::string_view kPlaybackChangedNotification = "zandiro:playback-changed";

// What every region of the main window works with. The workbench owns all of
// it; a region keeps the reference for its own lifetime, which the window's
// content never outlives.
struct UiServices {
  Store& store;
  Commands& commands;
  Notifications& notifications;
  DismissalRegistry& dismissals;
  PlaybackController& playback;  // Play, Stop, the playing card and step
  ChordAudition& audition;       // cards and keys held down
  MidiDevices& midiDevices;      // port access and sends to the chosen output
  SoundEngine& engine;
  AudioOutputChoices& audioOutputs;  // the output devices on offer and the one chosen
  InterfaceLoop& loop;               // single-shot timers on the interface thread
  bool reducedMotion = false;
};

}  // namespace zandiro
