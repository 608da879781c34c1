// live_recorder: a JACK client that records what reaches its two inputs into
// a 16-bit WAV, counts the server's xruns and samples its DSP load. The live
// test names it as the device the command line plays to.
//
//   live_recorder CLIENT_NAME MAX_SECONDS OUT.wav READY_FILE
//                 [--from LEFT_PORT RIGHT_PORT] [--midi-from PORT NOTES.txt]
//                 [--transport BPM LEAD_SECONDS ROLL_SECONDS]
//
// It writes "ready" to READY_FILE once its ports exist (and are connected to
// the --from ports), records until SIGTERM or MAX_SECONDS of audio, then
// prints "xruns N" and "dsp_load_percent mean M max X" on standard output.
// --midi-from records the note-ons and note-offs of a MIDI port into
// NOTES.txt, "SAMPLE on|off NOTE" a line, in recorded samples.
// With --transport it is the server's timebase master at BPM in 4/4: it
// moves the transport to frame 0, starts it LEAD_SECONDS after it is ready,
// stops it after ROLL_SECONDS and prints "source_latency N" (the latency
// the left --from port reports: how late its sound comes after the moment it
// stands for), "beat_zero N" (the recorded sample the transport's
// frame 0 fell on) and "transport_stopped N" (the first sample recorded with
// the transport stopped again). Exit 0 when the files were written (and the
// transport rolled and stopped as asked), 1 otherwise.
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/transport.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "io/wav_format.h"

namespace {

std::atomic<bool> stopRequested{false};

struct MidiNote {
  std::size_t at = 0;
  bool on = false;
  int note = 0;
};

struct Recording {
  jack_client_t* client = nullptr;
  jack_port_t* ports[2] = {nullptr, nullptr};
  jack_port_t* midiPort = nullptr;
  std::vector<MidiNote> midiNotes;  // reserved up front, filled up to midiCount
  std::atomic<std::size_t> midiCount{0};
  std::vector<float> channels[2];
  std::atomic<std::size_t> recorded{0};
  std::atomic<int> xruns{0};
  // Where the first xruns came, in recorded samples, for the log.
  static constexpr int kXrunsPlaced = 16;
  std::atomic<std::size_t> xrunAt[kXrunsPlaced];
  bool started = false;
  jack_nframes_t origin = 0;
  // Where the transport rolled from and stopped, in recorded samples; -1: not yet.
  std::atomic<std::int64_t> beatZero{-1};
  std::atomic<std::int64_t> transportStopped{-1};
};

// The tempo map the timebase master publishes: one tempo, 4/4, from frame 0.
struct TempoMap {
  double bpm = 120;
  double sampleRate = 48000;
};
constexpr double kTicksPerBeat = 1920;
constexpr std::size_t kMostNotes = 4096;
constexpr int kBeatsPerBar = 4;

// Bar, beat and tick of the frame the server asks for; the server calls it
// on the audio thread.
void publishPosition(jack_transport_state_t, jack_nframes_t, jack_position_t* position, int,
                     void* argument) {
  const auto& map = *static_cast<const TempoMap*>(argument);
  const double beats = position->frame / map.sampleRate * map.bpm / 60;
  const double whole = std::floor(beats);
  const auto beatIndex = static_cast<std::int64_t>(whole);
  position->valid = JackPositionBBT;
  position->bar = static_cast<std::int32_t>(beatIndex / kBeatsPerBar + 1);
  position->beat = static_cast<std::int32_t>(beatIndex % kBeatsPerBar + 1);
  position->tick = static_cast<std::int32_t>((beats - whole) * kTicksPerBeat);
  position->bar_start_tick = static_cast<double>(position->bar - 1) * kBeatsPerBar * kTicksPerBeat;
  position->beats_per_bar = kBeatsPerBar;
  position->beat_type = 4;
  position->ticks_per_beat = kTicksPerBeat;
  position->beats_per_minute = map.bpm;
}

// Notes where in the recording the transport's frame 0 and its stop fell.
void followTransport(Recording& recording, std::size_t at) {
  jack_position_t position;
  const bool rolling = jack_transport_query(recording.client, &position) == JackTransportRolling;
  if (rolling && recording.beatZero.load(std::memory_order_relaxed) < 0)
    recording.beatZero.store(static_cast<std::int64_t>(at) - position.frame,
                             std::memory_order_release);
  if (!rolling && recording.beatZero.load(std::memory_order_relaxed) >= 0 &&
      recording.transportStopped.load(std::memory_order_relaxed) < 0)
    recording.transportStopped.store(static_cast<std::int64_t>(at), std::memory_order_release);
}

// Note-ons (velocity above 0) and note-offs, into the room reserved.
void recordNotes(Recording& recording, std::size_t at, jack_nframes_t frames) {
  void* buffer = jack_port_get_buffer(recording.midiPort, frames);
  std::size_t count = recording.midiCount.load(std::memory_order_relaxed);
  const std::uint32_t events = jack_midi_get_event_count(buffer);
  for (std::uint32_t i = 0; i < events && count < recording.midiNotes.size(); ++i) {
    jack_midi_event_t event;
    if (jack_midi_event_get(&event, buffer, i) != 0 || event.size < 3) continue;
    const int kind = event.buffer[0] & 0xF0;
    if (kind != 0x80 && kind != 0x90) continue;
    recording.midiNotes[count++] = {at + event.time, kind == 0x90 && event.buffer[2] > 0,
                                    event.buffer[1]};
  }
  recording.midiCount.store(count, std::memory_order_release);
}

// The audio thread only copies into memory reserved up front. Each block goes
// where the server's frame clock puts it, so a cycle the server skipped is a
// gap of silence rather than a shift of everything after it.
int process(jack_nframes_t frames, void* argument) {
  auto& recording = *static_cast<Recording*>(argument);
  const jack_nframes_t now = jack_last_frame_time(recording.client);
  if (!recording.started) {
    recording.started = true;
    recording.origin = now;
  }
  const std::size_t at = static_cast<jack_nframes_t>(now - recording.origin);
  const std::size_t capacity = recording.channels[0].size();
  const std::size_t count = at < capacity ? std::min<std::size_t>(frames, capacity - at) : 0;
  for (int side = 0; side < 2; ++side) {
    const auto* in = static_cast<const float*>(jack_port_get_buffer(recording.ports[side], frames));
    std::copy(in, in + count, recording.channels[side].begin() + static_cast<std::ptrdiff_t>(at));
  }
  if (recording.midiPort != nullptr) recordNotes(recording, at, frames);
  followTransport(recording, at);
  recording.recorded.store(std::min(at + frames, capacity), std::memory_order_release);
  return 0;
}

int countXrun(void* argument) {
  auto& recording = *static_cast<Recording*>(argument);
  const int index = recording.xruns.fetch_add(1, std::memory_order_relaxed);
  if (index < Recording::kXrunsPlaced)
    recording.xrunAt[index].store(recording.recorded.load(std::memory_order_relaxed),
                                  std::memory_order_relaxed);
  return 0;
}

// The server may still be starting: try for a few seconds.
jack_client_t* openClient(const std::string& name) {
  // The library reports every failed try; only the last outcome matters.
  jack_set_error_function([](const char*) {});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    jack_status_t status{};
    if (jack_client_t* client = jack_client_open(
            name.c_str(), static_cast<jack_options_t>(JackNoStartServer | JackUseExactName),
            &status))
      return client;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return nullptr;
}

bool writeWav(const std::string& path, const Recording& recording, int sampleRate) {
  const auto frames = static_cast<std::int64_t>(recording.recorded.load());
  const float* sides[2] = {recording.channels[0].data(), recording.channels[1].data()};
  std::vector<std::uint8_t> bytes = zandiro::wavHeader(
      sampleRate, 2, static_cast<std::uint32_t>(zandiro::wavDataBytes(frames, 2)));
  zandiro::appendPcm16(bytes, sides, 2, frames);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// What follows the four fixed arguments.
struct Options {
  std::vector<std::string> sources;  // connected to in_1, in_2
  std::string midiSource, midiFile;
  std::optional<TempoMap> transport;
  double leadSeconds = 0;
  double rollSeconds = 0;
};

std::optional<Options> readOptions(int argc, char** argv) {
  Options options;
  for (int i = 5; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--from" && i + 2 < argc) {
      options.sources = {argv[i + 1], argv[i + 2]};
      i += 2;
    } else if (option == "--midi-from" && i + 2 < argc) {
      options.midiSource = argv[i + 1];
      options.midiFile = argv[i + 2];
      i += 2;
    } else if (option == "--transport" && i + 3 < argc) {
      options.transport = TempoMap{std::stod(argv[i + 1])};
      options.leadSeconds = std::stod(argv[i + 2]);
      options.rollSeconds = std::stod(argv[i + 3]);
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

bool connectSources(jack_client_t* client, const Recording& recording, const Options& options) {
  const auto connect = [client](const std::string& source, jack_port_t* port) {
    if (jack_connect(client, source.c_str(), jack_port_name(port)) == 0) return true;
    std::cerr << "live_recorder: could not connect " << source << "\n";
    return false;
  };
  for (std::size_t side = 0; side < options.sources.size(); ++side)
    if (!connect(options.sources[side], recording.ports[side])) return false;
  return options.midiSource.empty() || connect(options.midiSource, recording.midiPort);
}

// The latency the source port reports, in samples: how late its sound comes
// after the moment it stands for. JACK counts it as capture latency; jalv 1.6
// publishes its plugin's latency as playback latency instead, so the larger
// of the two stands (the recorder's own inputs add nothing downstream).
jack_nframes_t sourceLatency(jack_client_t* client, const std::string& source) {
  jack_port_t* port = jack_port_by_name(client, source.c_str());
  if (port == nullptr) return 0;
  jack_latency_range_t capture{}, playback{};
  jack_port_get_latency_range(port, JackCaptureLatency, &capture);
  jack_port_get_latency_range(port, JackPlaybackLatency, &playback);
  return std::max(capture.max, playback.max);
}

bool writeNotes(const std::string& path, const Recording& recording) {
  std::ofstream out(path);
  const std::size_t count = recording.midiCount.load(std::memory_order_acquire);
  for (std::size_t i = 0; i < count; ++i) {
    const MidiNote& note = recording.midiNotes[i];
    out << note.at << (note.on ? " on " : " off ") << note.note << "\n";
  }
  return static_cast<bool>(out);
}

// Waits until `done` holds, the recording is full, a stop is asked for or
// `seconds` pass; samples the server's DSP load meanwhile.
struct LoadSamples {
  double sum = 0, max = 0;
  int count = 0;
};
template <typename Done>
void waitWhileRecording(jack_client_t* client, const Recording& recording, double seconds,
                        LoadSamples& load, Done done) {
  const std::size_t capacity = recording.channels[0].size();
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (!stopRequested && !done() &&
         recording.recorded.load(std::memory_order_acquire) < capacity &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const double now = jack_cpu_load(client);
    load.sum += now;
    load.max = std::max(load.max, now);
    ++load.count;
  }
}

// Rolls the transport from frame 0 for the time asked; false when it never
// rolled or never stopped.
bool rollTransport(jack_client_t* client, Recording& recording, const Options& options,
                   LoadSamples& load) {
  const auto never = [] { return false; };
  waitWhileRecording(client, recording, options.leadSeconds, load, never);
  // The source has run a while: its latency is known by now.
  if (!options.sources.empty())
    std::cout << "source_latency " << sourceLatency(client, options.sources[0]) << "\n";
  jack_transport_start(client);
  waitWhileRecording(client, recording, 5, load,
                     [&] { return recording.beatZero.load(std::memory_order_acquire) >= 0; });
  if (recording.beatZero.load() < 0) {
    std::cerr << "live_recorder: the transport never rolled\n";
    return false;
  }
  waitWhileRecording(client, recording, options.rollSeconds, load, never);
  jack_transport_stop(client);
  waitWhileRecording(client, recording, 5, load, [&] {
    return recording.transportStopped.load(std::memory_order_acquire) >= 0;
  });
  if (recording.transportStopped.load() < 0) {
    std::cerr << "live_recorder: the transport never stopped\n";
    return false;
  }
  std::cout << "beat_zero " << recording.beatZero.load() << "\n";
  std::cout << "transport_stopped " << recording.transportStopped.load() << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = argc >= 5 ? readOptions(argc, argv) : std::nullopt;
  if (!options) {
    std::cerr << "usage: live_recorder CLIENT_NAME MAX_SECONDS OUT.wav READY_FILE"
                 " [--from LEFT_PORT RIGHT_PORT] [--transport BPM LEAD_SECONDS ROLL_SECONDS]\n";
    return 1;
  }
  const std::string name = argv[1];
  const double maxSeconds = std::stod(argv[2]);
  std::signal(SIGTERM, [](int) { stopRequested = true; });
  std::signal(SIGINT, [](int) { stopRequested = true; });

  jack_client_t* client = openClient(name);
  if (client == nullptr) {
    std::cerr << "live_recorder: no JACK server answered\n";
    return 1;
  }
  const int sampleRate = static_cast<int>(jack_get_sample_rate(client));
  Recording recording;
  recording.client = client;
  for (int side = 0; side < 2; ++side) {
    recording.channels[side].assign(static_cast<std::size_t>(maxSeconds * sampleRate), 0.0f);
    const std::string port = "in_" + std::to_string(side + 1);
    recording.ports[side] =
        jack_port_register(client, port.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  }
  if (!options->midiSource.empty()) {
    recording.midiPort =
        jack_port_register(client, "midi_in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    recording.midiNotes.resize(kMostNotes);
  }
  std::optional<TempoMap> tempo = options->transport;
  if (tempo) tempo->sampleRate = sampleRate;
  jack_set_process_callback(client, process, &recording);
  jack_set_xrun_callback(client, countXrun, &recording);
  if (recording.ports[0] == nullptr || recording.ports[1] == nullptr ||
      (!options->midiSource.empty() && recording.midiPort == nullptr) ||
      jack_activate(client) != 0 || !connectSources(client, recording, *options) ||
      (tempo && (jack_set_timebase_callback(client, 0, publishPosition, &*tempo) != 0 ||
                 jack_transport_locate(client, 0) != 0))) {
    std::cerr << "live_recorder: could not register, activate and connect the ports\n";
    jack_client_close(client);
    return 1;
  }
  std::ofstream(argv[4]) << "ready\n";

  // The server's DSP load, sampled while audio flows.
  LoadSamples load;
  bool transportOk = true;
  if (tempo) transportOk = rollTransport(client, recording, *options, load);
  waitWhileRecording(client, recording, maxSeconds + 5, load, [] { return false; });
  jack_deactivate(client);
  jack_client_close(client);

  std::cout << "xruns " << recording.xruns.load() << "\n";
  for (int i = 0; i < std::min(recording.xruns.load(), Recording::kXrunsPlaced); ++i)
    std::cout << "xrun near sample " << recording.xrunAt[i].load() << "\n";
  std::cout << "dsp_load_percent mean " << (load.count ? load.sum / load.count : 0.0) << " max "
            << load.max << "\n";
  if (!writeWav(argv[3], recording, sampleRate)) {
    std::cerr << "live_recorder: could not write " << argv[3] << "\n";
    return 1;
  }
  if (!options->midiFile.empty() && !writeNotes(options->midiFile, recording)) {
    std::cerr << "live_recorder: could not write " << options->midiFile << "\n";
    return 1;
  }
  return transportOk ? 0 : 1;
}
