#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include "audio/device_audio_output.h"
#include "audio/display_notifier.h"
#include "audio/playback_controller.h"
#include "audio/sound_engine.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/device_choice.h"
#include "cli/export_options.h"
#include "cli/printable_text.h"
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

// A test stands in for a busy window (long paints, a dragged window) by
// setting ZANDIRO_TEST_STALL_INTERFACE_MS: the interface thread is then
// blocked that long in every 100 ms. Playback must keep time regardless.
constexpr auto kStallPeriod = std::chrono::milliseconds(100);

std::chrono::milliseconds interfaceStall() {
  const char* text = std::getenv("ZANDIRO_TEST_STALL_INTERFACE_MS");
  if (text == nullptr) return {};
  const long ms = std::strtol(text, nullptr, 10);
  return std::chrono::milliseconds(std::clamp(ms, 0L, 90L));
}

// Runs the interface thread's part until `done` says so.
template <class Done>
void runUntil(InterfaceLoop& loop, DisplayNotifier* notifier, Done done) {
  const std::chrono::milliseconds stall = interfaceStall();
  auto nextStall = std::chrono::steady_clock::now() + kStallPeriod;
  while (!done()) {
    loop.runDue();
    if (notifier) notifier->displayFrame();
    std::this_thread::sleep_for(kFrame);
    if (stall.count() > 0 && std::chrono::steady_clock::now() >= nextStall) {
      std::this_thread::sleep_for(stall);
      nextStall += kStallPeriod;
    }
  }
}

// --list-devices: one "TYPE: NAME" line per output device.
int listDevices() {
  for (const AudioDeviceChoice& device : availableOutputDevices())
    std::cout << printableText(deviceLine(device)) << "\n";
  return kExitSuccess;
}

// --device NAME: the device it names, or a usage error listing the way out.
std::optional<AudioDeviceChoice> chosenDevice(const CliArgs& args) {
  const std::optional<std::string> wanted = args.value("--device");
  if (!wanted) return std::nullopt;
  std::optional<AudioDeviceChoice> found = findDevice(availableOutputDevices(), *wanted);
  if (!found)
    throw UsageError("unknown audio device \"" + printableText(*wanted) +
                     "\" (see zandiro-cli play --list-devices)");
  return found;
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

// play ...: the progression through the default audio output (or the one
// --device names), each chord printed as it sounds, until its end (or Ctrl+C
// when looping).
int runPlay(const std::vector<std::string>& rawArgs) {
  const CliArgs args(
      rawArgs, {"--triplet", "--dotted", "--free-run", "--metronome", "--loop", "--list-devices"},
      {"--bpm", "--arp", "--rate", "--records", "--device"});
  if (args.has("--list-devices")) return listDevices();
  const WorkbenchState state = playbackState(args);
  const std::optional<AudioDeviceChoice> device = chosenDevice(args);

  InterfaceLoop interfaceThread;
  DeviceAudioOutput output(device);
  SoundEngine engine(output, interfaceThread);
  engine.setPlaybackSettings(playbackSettingsOf(state));
  bool started = false;
  engine.ensureAudioStarted([&] { started = true; });
  runUntil(interfaceThread, nullptr, [&] { return started; });
  if (!engine.hasDevice()) {
    if (device)
      std::cerr << "zandiro-cli play: " << printableText(deviceLine(*device))
                << " did not open: " << printableText(output.openError()) << "\n";
    else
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
