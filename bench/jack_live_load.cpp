// jack_live_load: the live engine's share of one core while it plays 32 held
// notes (every chord voice busy, sawtooth through the filter and the reverb)
// into an output device for 10 s. Run through bench/jack_live_load.sh, which
// gives it a private JACK server at 48 kHz / 256 frames.
//
//   jack_live_load TYPE NAME [SECONDS]      (jack_live_load JACK system)
#include <sys/resource.h>

#include <chrono>
#include <future>
#include <iostream>
#include <string>
#include <thread>

#include "audio/device_audio_output.h"

namespace {

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zandiro;
  if (argc < 3) {
    std::cerr << "usage: jack_live_load TYPE NAME [SECONDS]\n";
    return 2;
  }
  const double seconds = argc > 3 ? std::stod(argv[3]) : 10.0;
  const AudioDeviceChoice device{argv[1], argv[2]};
  DeviceAudioOutput output(device);
  std::promise<AudioOutputStart> opened;
  output.start([&](AudioOutputStart start) { opened.set_value(start); });
  const AudioOutputStart start = opened.get_future().get();
  if (!start.hasDevice) {
    std::cerr << "jack_live_load: " << output.openError() << "\n";
    return 1;
  }
  output.post(toneEvent(0, toneForSynthTone(70)));  // sawtooth, filter partly closed
  for (int k = 0; k < 32; ++k) output.post(noteOnEvent(0, VoiceGroup::Chord, 36 + 2 * k));
  // Past the attack and a whole tail block of the reverb before measuring.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double cpuBefore = processCpuSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double cpu = processCpuSeconds() - cpuBefore;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  std::cout << device.type << ": " << device.name << " at " << start.sampleRate
            << " Hz: 32 notes + reverb use " << 100 * cpu / wall
            << " % of one core (process CPU over " << wall << " s)\n";
  return 0;
}
