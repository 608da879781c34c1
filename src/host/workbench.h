#pragma once

#include <juce_events/juce_events.h>

#include <memory>
#include <string>
#include <string_view>

#include "audio/audio_device_choice.h"
#include "audio/chord_audition.h"
#include "audio/device_audio_output.h"
#include "audio/display_notifier.h"
#include "audio/playback_controller.h"
#include "audio/sound_engine.h"
#include "host/audio_device_switch.h"
#include "loop/interface_loop.h"
#include "midi/interface_loop_midi_timers.h"
#include "midi/midi_devices.h"
#include "midi/midi_input_listener.h"
#include "midi/midi_playback_output.h"
#include "midi/midi_port_backend.h"
#include "midi/midi_port_service.h"
#include "state/commands.h"
#include "state/key_value_store.h"
#include "state/session.h"
#include "state/session_writer.h"
#include "state/store.h"
#include "state/system_clipboard.h"
#include "ui/frame/frame.h"
#include "ui/frame/notifications.h"
#include "ui/frame/ui_services.h"
#include "ui/kit/dismissal_registry.h"

namespace zandiro {

// The part of a command-line argument that a share link carries: from its
// first "#" on; empty for an argument without one.
std::string shareLinkFragment(std::string_view argument);

struct WorkbenchOptions {
  // None: the system's MIDI ports.
  std::shared_ptr<MidiPortBackend> midiBackend;
  bool reducedMotion = false;
  // None: what the sound system offers (tests list devices of their own).
  AudioDeviceSwitch::Lister listAudioOutputs = {};
  // None: the sound device chosen on this machine. Else where the sound goes
  // (a plugin's host buffer), with no device to choose; it must outlive the
  // workbench.
  AudioOutput* audioOutput = nullptr;
};

// One run of the interface: the store with a fresh progression, the sound
// engine that follows its playback settings, playback and audition, the MIDI
// ports, the commands and the notifications. The window's content is built
// on top of it, and a reset of the stored session replaces it whole.
class Workbench {
 public:
  Workbench(KeyValueStore& storage, std::shared_ptr<SystemClipboard> clipboard,
            WorkbenchOptions options = {});
  ~Workbench();
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  Store& store() { return workbenchStore; }
  Commands& commands() { return workbenchCommands; }
  SoundEngine& soundEngine() { return engine; }
  InterfaceLoop& interfaceLoop() { return loop; }
  Notifications& notifications() { return notes; }
  KeyValueStore& storage() { return keyValues; }
  PlaybackController& playback() { return playbackController; }
  ChordAudition& audition() { return chordAudition; }
  MidiDevices& midiDevices() { return devices; }
  AudioOutputChoices& audioOutputs() { return *outputChoices; }
  DismissalRegistry& dismissals() { return dismissalRegistry; }
  const std::shared_ptr<SystemClipboard>& clipboard() const { return systemClipboard; }
  FrameServices frameServices();
  UiServices uiServices();

  // The session to start from: the link's when `linkFragment` decodes, else
  // the stored one. From then on the session is stored after every change,
  // a few times a second at most, on a thread of its own; the last state is
  // written when the workbench goes.
  StartUpSource restoreSession(std::string_view linkFragment);
  // Writes the session now if it changed since the last write, and waits for
  // it. Nothing to do before restoreSession.
  void saveSessionNow();

 private:
  // The playback code's timers and the playing display run when the
  // interface thread calls them; a few milliseconds apart, well inside the
  // scheduler's wake-up and a display frame.
  class LoopPump : public juce::Timer {
   public:
    LoopPump(InterfaceLoop& loop, DisplayNotifier& display);
    ~LoopPump() override { stopTimer(); }
    void timerCallback() override;

   private:
    InterfaceLoop& loop;
    DisplayNotifier& display;
  };

  void feedPlaybackSettings();

  KeyValueStore& keyValues;
  std::shared_ptr<SystemClipboard> systemClipboard;
  bool reducedMotion;
  InterfaceLoop loop;
  std::unique_ptr<DeviceAudioOutput> deviceOutput;  // none when the options name an output
  AudioOutput& audioOutput;
  Store workbenchStore;
  SoundEngine engine;
  Commands workbenchCommands;
  Notifications notes;
  DismissalRegistry dismissalRegistry;

  MidiPortService midiService;
  InterfaceLoopMidiTimers midiTimers{loop};
  MidiDevices devices;
  MidiPlaybackOutput midiPlayback;
  DisplayNotifier display;
  PlaybackController playbackController;
  ChordAudition chordAudition{engine};
  MidiInputListener midiInput;
  // The device switch, or, where the host takes the sound, no choice at all.
  std::unique_ptr<AudioOutputChoices> outputChoices;

  Subscription playbackSettingsFeed;
  std::unique_ptr<SessionWriter> sessionWriter;
  LoopPump pump{loop, display};
};

}  // namespace zandiro
