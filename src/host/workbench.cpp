/*
 * Builds one run of the interface and keeps it going. The constructor wires the members in their
 * declaration order: the sound output (a device of this machine, or the one the options name), the
 * store, the engine that reports status into the store, the commands, the MIDI ports, playback and
 * audition, then the output choices and the feed that copies the store's playback settings into
 * the engine. A timer pump on the interface thread runs the loop's due tasks and a display frame
 * every few milliseconds. The session writer exists only once restoreSession has run, and the
 * destructor stops the feed, the writer and the sound before the members go.
 */
#include "host/workbench.h"

#include "audio/audio_output_preference.h"
#include "midi/midi_input_actions.h"
#include "midi/native_midi_access.h"
#include "midi/system_midi_backend.h"

namespace zandiro {

namespace {
// Interval of the pump in milliseconds: about 200 ticks a second.
constexpr int kLoopPumpMs = 5;

// Inside a host there is no device to choose: the host takes the sound.
class HostTakesTheSound final : public AudioOutputChoices {
 public:
  // Reports an empty device list at once, inside the call, rather than later on the loop.
  void listOutputs(std::function<void(DeviceList)> done) override { done({}); }
  std::optional<AudioDeviceChoice> chosenOutput() const override { return std::nullopt; }
  void chooseOutput(std::optional<AudioDeviceChoice>) override {}
  bool offersChoice() const override { return false; }
};

// An empty lister falls back to the sound system's own list of output devices.
AudioDeviceSwitch::Lister listerOrSystem(AudioDeviceSwitch::Lister lister) {
  return lister ? std::move(lister) : AudioDeviceSwitch::Lister(availableOutputDevices);
}

// With no backend given, the system's MIDI ports are used.
std::shared_ptr<MidiPortBackend> backendOrSystem(std::shared_ptr<MidiPortBackend> backend) {
  return backend ? std::move(backend) : makeSystemMidiBackend();
}
}  // namespace

// Takes everything from the first "#" on: "open#a#b" gives "#a#b", and an argument with no "#"
// gives an empty string.
std::string shareLinkFragment(std::string_view argument) {
  const auto hash = argument.find('#');
  return hash == std::string_view::npos ? std::string() : std::string(argument.substr(hash));
}

// The timer starts at once; the pump is the workbench's last member, so the loop and the display
// it calls already exist, and it is the first to go.
Workbench::LoopPump::LoopPump(InterfaceLoop& loop, DisplayNotifier& display)
    : loop(loop), display(display) {
  startTimer(kLoopPumpMs);
}

// Each tick runs the due tasks first, so the frame drawn next sees their effects.
void Workbench::LoopPump::timerCallback() {
  loop.runDue();
  display.displayFrame();
}

// A device output is made only when the options name no output; it opens the choice stored on this
// machine, or the default device when that one is unavailable. `audioOutput` then refers to
// whichever output is in use.
Workbench::Workbench(KeyValueStore& storage, std::shared_ptr<SystemClipboard> clipboard,
                     WorkbenchOptions options)
    : keyValues(storage),
      systemClipboard(clipboard),
      reducedMotion(options.reducedMotion),
      deviceOutput(options.audioOutput
                       ? nullptr
                       : std::make_unique<DeviceAudioOutput>(loadAudioOutputChoice(storage),
                                                             UnavailableChoice::UseDefault)),
      audioOutput(options.audioOutput ? *options.audioOutput : *deviceOutput),
      workbenchStore(StoreServices{.systemClipboard = clipboard}),
      engine(audioOutput, loop,
             [this](const std::string& status) { workbenchStore.setLastAction(status); }),
      workbenchCommands(workbenchStore,
                        CommandServices{
                            .setMasterVolume = [this](double db) { engine.setMasterVolume(db); },
                            .systemClipboard = clipboard,
                        }),
      midiService(backendOrSystem(std::move(options.midiBackend))),
      devices([this] { return requestNativeMidiAccess(midiService, midiTimers); }, midiTimers),
      midiPlayback(
          devices, [this](std::string_view name) { notes.post(name); },
          [this] { return engine.audioTime(); }),
      display([this] { return engine.audioTime(); }),
      playbackController(
          engine, display, [this]() -> const WorkbenchState& { return workbenchStore.state(); },
          midiChordOutputOf(midiPlayback)),
      midiInput(
          workbenchStore, devices, triggerAuditionOf(chordAudition),
          [this] { notes.post(kMidiInNotification); },
          [this] { notes.post(kMidiOutNotification); }) {
  // Only a device output gets a switch between devices; an output named by the options offers no
  // choice.
  if (deviceOutput)
    outputChoices = std::make_unique<AudioDeviceSwitch>(
        AudioDeviceSwitch::Parts{*deviceOutput, engine, playbackController, chordAudition,
                                 keyValues, loop},
        listerOrSystem(std::move(options.listAudioOutputs)));
  else
    outputChoices = std::make_unique<HostTakesTheSound>();
  deliverMidiOnInterfaceLoop(midiService, loop);
  playbackController.setOnChange([this] { notes.post(kPlaybackChangedNotification); });
  // The engine plays from its own copy of the settings, renewed after every change.
  engine.setPlaybackSettings(workbenchStore.playbackSettings());
  // Every store change calls the feed; it passes settings on only when they differ.
  playbackSettingsFeed = workbenchStore.subscribe([this] { feedPlaybackSettings(); });
  // A device chosen on this machine is opened at once, so that the status
  // line says straight away when it is gone.
  if (outputChoices->chosenOutput()) engine.ensureAudioStarted([] {});
}

// The feed is cut and the writer dropped first, so that neither runs while playback and audition
// are being stopped and the members go.
Workbench::~Workbench() {
  playbackSettingsFeed.unsubscribe();
  sessionWriter.reset();
  playbackController.stop();
  chordAudition.stopAudition();
}

void Workbench::feedPlaybackSettings() {
  const PlaybackSettings settings = workbenchStore.playbackSettings();
  // Unrelated store changes leave the engine's settings untouched.
  if (settings != engine.playbackSettings()) engine.setPlaybackSettings(settings);
}

FrameServices Workbench::frameServices() {
  return {workbenchStore, workbenchCommands, keyValues, notes};
}

UiServices Workbench::uiServices() {
  return UiServices{
      .store = workbenchStore,
      .commands = workbenchCommands,
      .notifications = notes,
      .dismissals = dismissalRegistry,
      .playback = playbackController,
      .audition = chordAudition,
      .midiDevices = devices,
      .engine = engine,
      .audioOutputs = *outputChoices,
      .loop = loop,
      .reducedMotion = reducedMotion,
  };
}

StartUpSource Workbench::restoreSession(std::string_view linkFragment) {
  const StartUpSource source = restoreAtStartUp(workbenchStore, keyValues, linkFragment,
                                                [this](double db) { engine.setMasterVolume(db); });
  // The unusable session is kept under its own key, and start-up goes on.
  if (source == StartUpSource::UnusableSession)
    juce::Logger::writeToLog("The stored session could not be used; it is kept under \"" +
                             juce::String(kUnreadableSessionKey.data()) + "\"");
  // The writer is made after the restore, so the restored state is its starting point; its delayed
  // writes are scheduled on the interface loop. A second call replaces the writer.
  sessionWriter = std::make_unique<SessionWriter>(
      workbenchStore, keyValues, [this](double delaySeconds, std::function<void()> task) {
        loop.callAfter(delaySeconds, std::move(task));
      });
  return source;
}

void Workbench::saveSessionNow() {
  // Before restoreSession there is no writer, and nothing is written.
  if (sessionWriter) sessionWriter->flush();
}

}  // namespace zandiro
