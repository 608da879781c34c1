#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <thread>

#include "audio/device_audio_output.h"
#include "audio/display_notifier.h"
#include "audio/playback_controller.h"
#include "audio/sound_engine.h"
#include "cli/commands.h"
#include "cli/export_options.h"
#include "loop/interface_loop.h"
#include "state/workbench_state.h"
#include "theory/chord_symbol.h"

namespace zandiro::cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;

// How often the wait loop stands in for the window's timers and display frames.
constexpr auto kFrame = std::chrono::milliseconds(5);
// Long enough for the stop's fade to be heard out before the device closes.
constexpr auto kFadeOut = std::chrono::milliseconds(300);

// Runs the interface thread's part until `done` says so.
template <class Done>
void runUntil(InterfaceLoop& loop, DisplayNotifier* notifier, Done done) {
  while (!done()) {
    loop.runDue();
    if (notifier) notifier->displayFrame();
    std::this_thread::sleep_for(kFrame);
  }
}

WorkbenchState playbackState(const CliArgs& args) {
  // The export options read the progression, tempo and arpeggiator the same way.
  const ExportInputs chosen = exportInputsFromArgs(args);
  WorkbenchState state;
  state.progression = chosen.progression;
  state.bpm = chosen.bpm;
  state.arpMode = chosen.arp.mode;
  state.arpRate = chosen.arp.rate;
  state.arpTriplet = chosen.arp.triplet;
  state.arpDotted = chosen.arp.dotted;
  state.arpRetrigger = chosen.arp.retrigger;
  state.metronomeEnabled = args.has("--metronome");
  state.loop = args.has("--loop");
  state.loopBracketsEnabled = false;
  return state;
}

}  // namespace

// play ...: the progression through the default audio output, each chord
// printed as it sounds, until its end (or Ctrl+C when looping).
int runPlay(const std::vector<std::string>& rawArgs) {
  const CliArgs args(rawArgs, {"--triplet", "--dotted", "--free-run", "--metronome", "--loop"},
                     {"--bpm", "--arp", "--rate", "--records"});
  const WorkbenchState state = playbackState(args);

  InterfaceLoop interfaceThread;
  DeviceAudioOutput output;
  SoundEngine engine(output, interfaceThread);
  engine.setPlaybackSettings(playbackSettingsOf(state));
  bool started = false;
  engine.ensureAudioStarted([&] { started = true; });
  runUntil(interfaceThread, nullptr, [&] { return started; });
  if (!engine.hasDevice()) {
    std::cerr << "zandiro-cli play: No audio output device\n";
    return kExitSystemFailure;
  }

  DisplayNotifier notifier([&] { return engine.audioTime(); });
  PlaybackController controller(engine, notifier, [&]() -> const WorkbenchState& { return state; });
  std::optional<int> printed;
  controller.setOnChange([&] {
    const std::optional<int> playing = controller.playingIndex();
    if (!playing || playing == printed) return;
    printed = playing;
    std::cout << "chord " << *playing + 1 << ": " << chordSymbol(state.progression[*playing])
              << std::endl;
  });

  interrupted = 0;
  const auto previousHandler = std::signal(SIGINT, [](int) { interrupted = 1; });
  controller.play();
  runUntil(interfaceThread, &notifier, [&] {
    if (interrupted) controller.stop();
    return !controller.isPlaying();
  });
  std::signal(SIGINT, previousHandler);
  const auto fadeEnd = std::chrono::steady_clock::now() + kFadeOut;
  runUntil(interfaceThread, &notifier, [&] { return std::chrono::steady_clock::now() >= fadeEnd; });
  return 0;
}

}  // namespace zandiro::cli
