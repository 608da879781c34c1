#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "audio/playback_scheduler.h"
#include "audio/synth_renderer.h"

namespace zandiro {

// The default sound device, opened for the lowest latency it offers, playing
// the synthesizer chain from its callback. Without a device the clock runs
// silently in real time on a thread of its own, which still runs the playback
// scheduler (MIDI out and the display keep going), and events go nowhere.
class DeviceAudioOutput final : public AudioOutput, private juce::AudioIODeviceCallback {
 public:
  DeviceAudioOutput() = default;
  ~DeviceAudioOutput() override;

  // Opens the device and builds the chain (the reverb's impulse included) on
  // a worker thread, then calls `done` there.
  void start(std::function<void(AudioOutputStart)> done) override;
  double clockSeconds() const override;
  bool post(const SynthEvent& event) override;
  PlaybackScheduler& scheduler() override { return playbackScheduler; }

 private:
  AudioOutputStart open();
  AudioOutputStart startSilentClock();

  void audioDeviceIOCallbackWithContext(const float* const* inputs, int numInputs,
                                        float* const* outputs, int numOutputs, int numSamples,
                                        const juce::AudioIODeviceCallbackContext& context) override;
  void audioDeviceAboutToStart(juce::AudioIODevice*) override {}
  void audioDeviceStopped() override {}

  PlaybackScheduler playbackScheduler;
  std::thread opener;
  std::unique_ptr<juce::AudioDeviceManager> devices;
  std::unique_ptr<SynthRenderer> renderer;  // none on the silent clock
  std::vector<float> spareChannel;          // the right side of a one-channel device
  double silentClockOrigin = 0;
  std::thread silentClock;
  std::atomic<bool> closing{false};
};

}  // namespace zandiro
