// live_recorder: a JACK client that records what reaches its two inputs into
// a 16-bit WAV, counts the server's xruns and samples its DSP load. The live
// test names it as the device the command line plays to.
//
//   live_recorder CLIENT_NAME MAX_SECONDS OUT.wav READY_FILE
//
// It writes "ready" to READY_FILE once its ports exist, records until
// SIGTERM or MAX_SECONDS of audio, then prints "xruns N" and
// "dsp_load_percent mean M max X" on standard output. Exit 0 when the file
// was written, 1 otherwise.
#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "io/wav_format.h"

namespace {

std::atomic<bool> stopRequested{false};

struct Recording {
  jack_client_t* client = nullptr;
  jack_port_t* ports[2] = {nullptr, nullptr};
  std::vector<float> channels[2];
  std::atomic<std::size_t> recorded{0};
  std::atomic<int> xruns{0};
  bool started = false;
  jack_nframes_t origin = 0;
};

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
  recording.recorded.store(std::min(at + frames, capacity), std::memory_order_release);
  return 0;
}

int countXrun(void* argument) {
  static_cast<Recording*>(argument)->xruns.fetch_add(1, std::memory_order_relaxed);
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: live_recorder CLIENT_NAME MAX_SECONDS OUT.wav READY_FILE\n";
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
  jack_set_process_callback(client, process, &recording);
  jack_set_xrun_callback(client, countXrun, &recording);
  if (recording.ports[0] == nullptr || recording.ports[1] == nullptr ||
      jack_activate(client) != 0) {
    std::cerr << "live_recorder: could not register and activate the ports\n";
    jack_client_close(client);
    return 1;
  }
  std::ofstream(argv[4]) << "ready\n";

  // The server's DSP load, sampled while audio flows.
  double loadSum = 0, loadMax = 0;
  int loadSamples = 0;
  const std::size_t capacity = recording.channels[0].size();
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int>(maxSeconds * 1000) + 5000);
  while (!stopRequested && recording.recorded.load(std::memory_order_acquire) < capacity &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double load = jack_cpu_load(client);
    loadSum += load;
    loadMax = std::max(loadMax, load);
    ++loadSamples;
  }
  jack_deactivate(client);
  jack_client_close(client);

  std::cout << "xruns " << recording.xruns.load() << "\n";
  std::cout << "dsp_load_percent mean " << (loadSamples ? loadSum / loadSamples : 0.0) << " max "
            << loadMax << "\n";
  if (!writeWav(argv[3], recording, sampleRate)) {
    std::cerr << "live_recorder: could not write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
