/*
 * Implements `midi list`, `midi send` and `midi monitor` on the system MIDI backend. Each action
 * creates its own MidiPortService. send and monitor also drive an InterfaceLoop through runLoop,
 * which runs due work about once a millisecond until a condition holds or Ctrl+C sets the
 * file-wide interrupted flag. InterruptGuard installs the handler that sets this flag only while
 * it is in scope. send schedules block chords and waits for their finish callback, releasing notes
 * if stopped early. monitor prints each incoming message, or with --step each chord the input
 * router gathers.
 */
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include "cli/commands.h"
#include "cli/printable_text.h"
#include "cli/progression_input.h"
#include "engine/chord_json.h"
#include "engine/identify.h"
#include "loop/interface_loop.h"
#include "midi/block_chord_player.h"
#include "midi/interface_loop_midi_timers.h"
#include "midi/midi_devices.h"
#include "midi/midi_input.h"
#include "midi/midi_messages.h"
#include "midi/midi_port_service.h"
#include "midi/native_midi_access.h"
#include "midi/system_midi_backend.h"
#include "theory/chord_symbol.h"
#include "theory/note_names.h"

namespace zandiro::cli {

namespace {

// Set by Ctrl+C, so a run ends with its notes released rather than cut off.
std::atomic<bool> interrupted{false};

// Installs the SIGINT handler on construction and restores the earlier handler on destruction, so
// Ctrl+C sets the flag only while a guard is alive.
class InterruptGuard {
 public:
  InterruptGuard() {
    previous = std::signal(SIGINT, [](int) { interrupted = true; });
  }
  ~InterruptGuard() { std::signal(SIGINT, previous); }

 private:
  // Holds the handler to restore, and is overwritten by the constructor.
  void (*previous)(int) = SIG_DFL;
};

// Runs the interface loop in real time until `finished` or Ctrl+C; false
// when Ctrl+C ended it.
bool runLoop(InterfaceLoop& loop, const std::function<bool()>& finished) {
  // finished is checked before interrupted, so a run that completes on the same pass still counts
  // as finished.
  while (!finished()) {
    if (interrupted) return false;
    // Due work runs, then the thread sleeps 1 ms. Timing resolution is therefore about a
    // millisecond plus the time runDue takes.
    loop.runDue();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Used when the backend cannot list ports. The reason is made printable before it reaches the
// terminal.
int unavailable(const std::string& reason) {
  std::cerr << "MIDI unavailable: " << printableText(reason) << "\n";
  return kExitSystemFailure;
}

// Used when a named port cannot be opened. The error text is made printable before it is shown.
int failed(const std::string& text) {
  std::cerr << "zandiro-cli midi: " << printableText(text) << "\n";
  return kExitSystemFailure;
}

// An empty value such as --port= is treated the same as a missing option.
std::string requiredPort(const CliArgs& args) {
  auto port = args.value("--port");
  if (!port || port->empty())
    throw UsageError("--port NAME is required (see zandiro-cli midi list)");
  return *port;
}

// Writes up to 16 bytes as two-digit uppercase hex separated by spaces, then " ..." if there are
// more. For example, {0x90,0x3C,0x64} becomes "90 3C 64".
std::string hexBytes(std::span<const uint8_t> data) {
  constexpr size_t kShown = 16;  // a long system-exclusive message is cut short
  std::string text;
  // Four characters hold a space, two hex digits and the terminator.
  char byte[4];
  for (size_t i = 0; i < data.size() && i < kShown; ++i) {
    // Only the first byte has no leading space.
    std::snprintf(byte, sizeof byte, i ? " %02X" : "%02X", data[i]);
    text += byte;
  }
  if (data.size() > kShown) text += " ...";
  return text;
}

// One line per message: its bytes, then what it is.
std::string describeMessage(std::span<const uint8_t> data) {
  static const std::map<int, const char*> kChannelKinds{
      {0x80, "note off"},       {0x90, "note on"},        {0xA0, "key pressure"},
      {0xB0, "control change"}, {0xC0, "program change"}, {0xD0, "channel pressure"},
      {0xE0, "pitch bend"}};
  static const std::map<int, const char*> kSystemKinds{{0xF0, "system exclusive"},
                                                       {0xF1, "time code"},
                                                       {0xF2, "song position"},
                                                       {0xF3, "song select"},
                                                       {0xF6, "tune request"},
                                                       {0xF8, "clock"},
                                                       {0xFA, "start"},
                                                       {0xFB, "continue"},
                                                       {0xFC, "stop"},
                                                       {0xFE, "active sensing"},
                                                       {0xFF, "reset"}};
  std::ostringstream line;
  line << hexBytes(data);
  // An empty message prints as an empty line.
  if (data.empty()) return line.str();
  const int status = data[0];
  // Status bytes from F0 up are system messages, which carry no channel. Codes not in the table
  // print as "system message".
  if (status >= 0xF0) {
    auto kind = kSystemKinds.find(status);
    line << "  " << (kind == kSystemKinds.end() ? "system message" : kind->second);
    // The full size is given for system exclusive, because the hex shown above stops at 16 bytes.
    if (status == 0xF0) line << ", " << data.size() << " bytes";
    return line.str();
  }
  // The high nibble gives the kind and the low nibble gives the channel, 0-15 shown as 1-16.
  int kind = status & 0xF0;
  // A note on with velocity 0 is reported as a note off, following the MIDI convention.
  if (kind == 0x90 && data.size() >= 3 && data[2] == 0) kind = 0x80;
  line << "  " << kChannelKinds.at(kind) << ", channel " << (status & 0x0F) + 1;
  if ((kind == 0x80 || kind == 0x90) && data.size() >= 3) {
    // For example, 90 3C 64 prints "note on, channel 1, " then the note's name, "(60), velocity
    // 100".
    line << ", " << noteName(data[1]) << " (" << int(data[1]) << ")";
    if (kind == 0x90) line << ", velocity " << int(data[2]);
  } else {
    // Other kinds list their data bytes in decimal: B0 07 64 prints "control change, channel 1, 7
    // 100".
    for (size_t i = 1; i < data.size(); ++i) line << (i == 1 ? ", " : " ") << int(data[i]);
  }
  return line.str();
}

// Joins the note numbers with single spaces, giving "60 64 67".
std::string noteList(const std::vector<int>& notes) {
  std::ostringstream text;
  for (size_t i = 0; i < notes.size(); ++i) text << (i ? " " : "") << notes[i];
  return text.str();
}

// midi list [--json]: the inputs and outputs, in the system's order.
int listPorts(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {"--json"}, {});
  if (!args.positional().empty()) throw UsageError("midi list takes no arguments");
  // Inputs are listed first, and either listing failing is reported as MIDI unavailable.
  MidiPortService service(makeSystemMidiBackend());
  auto inputs = service.midiListInputs();
  if (!inputs.ok()) return unavailable(inputs.error());
  auto outputs = service.midiListOutputs();
  if (!outputs.ok()) return unavailable(outputs.error());
  if (args.has("--json")) {
    // JSON escapes control characters itself; bytes that are no UTF-8 become U+FFFD.
    std::cout << Json{{"inputs", inputs.value()}, {"outputs", outputs.value()}}.dump(
                     -1, ' ', false, Json::error_handler_t::replace)
              << "\n";
    return 0;
  }
  // Each title is followed by " none" on the same line when that list is empty.
  const auto print = [](const char* title, const std::vector<MidiPortInfo>& ports) {
    std::cout << title << (ports.empty() ? " none" : "") << "\n";
    // A device names itself: its name may carry terminal escape sequences.
    for (const MidiPortInfo& port : ports) std::cout << "  " << printableText(port.name) << "\n";
  };
  print("inputs:", inputs.value());
  print("outputs:", outputs.value());
  return 0;
}

// midi send --port NAME ...: the progression as block chords, each held for
// 95 % of its length, then All Notes Off.
int sendProgression(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {}, {"--port", "--channel", "--bpm", "--records", "--key", "--mood"});
  const std::string port = requiredPort(args);
  // The channel is given as 1-16 and converted to 0-15 for the messages.
  const int channel = intOption(args, "--channel", 1, 16).value_or(1) - 1;
  const int bpm = intOption(args, "--bpm", 40, 240).value_or(100);
  const Progression progression = readProgression(args);

  MidiPortService service(makeSystemMidiBackend());
  InterfaceLoop loop;
  InterfaceLoopMidiTimers timers(loop);
  // The devices object is given a factory for native access. It is asked for access once here, so
  // a listing failure is reported before the port is opened.
  MidiDevices devices([&] { return requestNativeMidiAccess(service, timers); }, timers);
  if (auto listed = devices.requestMidiAccess(); !listed.ok()) return unavailable(listed.error());
  // The adaptor keeps its failures to itself; open once here to report them.
  if (auto opened = service.midiOpenOutput(port); !opened.ok()) return failed(opened.error());

  // The handler is installed only once sending is about to begin, so Ctrl+C during setup keeps its
  // earlier behaviour.
  InterruptGuard guard;
  bool finished = false;
  // Each chord prints its 1-based index, symbol and MIDI notes as it is sent. The last callback
  // marks the run finished.
  scheduleBlockChords(
      devices, timers, port, progression, bpm, channel,
      [&](size_t i) {
        const Chord& chord = progression[i];
        std::cout << i + 1 << "  " << chordSymbol(chord) << "  " << noteList(midiNotesOf(chord))
                  << std::endl;
      },
      [&] { finished = true; });
  // On Ctrl+C, All Notes Off goes to the port and channel so no note is left sounding, and the run
  // exits as interrupted.
  if (!runLoop(loop, [&] { return finished; })) {
    devices.sendAllNotesOff(port, channel);
    return kExitInterrupted;
  }
  return 0;
}

// midi monitor --port NAME [--step]: every message as it arrives, or with
// --step every chord played and released, as the identifier names it.
int monitorPort(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {"--step", "--flats"}, {"--port", "--key", "--mood"});
  const std::string port = requiredPort(args);
  // The key defaults to C Major and is used only to name chords in step mode.
  const Key key{parseKeyRoot(args.value("--key").value_or("C")),
                parseModeOption(args.value("--mood").value_or("Major"))};
  const Accidentals accidentals = args.has("--flats") ? Accidentals::Flat : Accidentals::Sharp;

  MidiPortService service(makeSystemMidiBackend());
  InterfaceLoop loop;
  deliverMidiOnInterfaceLoop(service, loop);

  MidiInputRouter steps({
      .readSettings =
          [] {
            // The settings are constant, so the router always runs in Step mode here.
            return MidiInputSettings{0, MidiInMode::Step, true, false};
          },
      .onInputActivity = [] {},
      .onStepChord =
          [&](std::vector<int> notes) {
            // Each gathered chord is named in the key, or shown as "?", followed by its raw notes.
            const std::optional<Chord> chord = identifyChord(notes, key);
            std::cout << (chord ? chordSymbol(*chord, accidentals) : "?") << "  " << noteList(notes)
                      << std::endl;
          },
      .onTrigger = [](int, bool) {},
  });
  const bool stepMode = args.has("--step");
  // The connection is declared after the router and flag it uses, so it is destroyed before them.
  // It stays connected for the whole loop.
  EventConnection messages = service.midiMessageEvent().connect([&](const MidiMessage& message) {
    if (stepMode) {
      steps.receive(message.data);
    } else {
      std::cout << describeMessage(message.data) << std::endl;
    }
  });

  // A listing failure is reported as MIDI unavailable, and an open failure as a failed port.
  if (auto listed = service.midiListInputs(); !listed.ok()) return unavailable(listed.error());
  if (auto opened = service.midiOpenInput(port); !opened.ok()) return failed(opened.error());
  std::cerr << "listening to " << printableText(port) << " (Ctrl+C to stop)\n";

  InterruptGuard guard;
  // The condition never becomes true, so only Ctrl+C ends the loop. The input is then closed and
  // the status is 0, unlike send, which reports an interruption.
  runLoop(loop, [] { return false; });
  service.midiCloseInput(port);
  return 0;
}

}  // namespace

// Dispatches on the first word and passes the remaining words to list, send or monitor.
int runMidi(const std::vector<std::string>& rawArgs) {
  static const std::map<std::string, std::function<int(const std::vector<std::string>&)>> actions{
      {"list", listPorts},
      {"send", sendProgression},
      {"monitor", monitorPort},
  };
  if (rawArgs.empty()) throw UsageError("say what to do: list, send or monitor");
  auto action = actions.find(rawArgs.front());
  if (action == actions.end())
    throw UsageError("unknown midi action \"" + rawArgs.front() + "\" (list, send or monitor)");
  return action->second({rawArgs.begin() + 1, rawArgs.end()});
}

}  // namespace zandiro::cli
