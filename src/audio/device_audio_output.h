#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_device_choice.h"
#include "audio/audio_output.h"
#include "audio/playback_scheduler.h"
#include "audio/synth_renderer.h"

namespace zandiro {

// Every output device the sound system offers now, driver by driver in the
// system's order (ALSA before JACK on Linux). JACK devices appear only while a
// JACK server (or PipeWire's JACK layer) runs.
std::vector<AudioDeviceChoice> availableOutputDevices();

// A sound device, opened for the lowest latency it offers, playing the
// synthesizer chain from its callback. Without a choice it is the system's
// default device: on Linux ALSA's, and JACK's only when ALSA has none, so a
// running JACK server is used when the musician picks it. Without a device the
// clock runs silently in real time on a thread of its own, which still runs
// the playback scheduler (MIDI out and the display keep going), and events go
// nowhere.
class DeviceAudioOutput final : public AudioOutput, private juce::AudioIODeviceCallback {
 public:
  explicit DeviceAudioOutput(std::optional<AudioDeviceChoice> choice = std::nullopt)
      : choice(std::move(choice)) {}
  ~DeviceAudioOutput() override;

  // Opens the device and builds the chain (the reverb's impulse included) on
  // a worker thread, then calls `done` there.
  void start(std::function<void(AudioOutputStart)> done) override;
  double clockSeconds() const override;
  bool post(const SynthEvent& event) override;
  PlaybackScheduler& scheduler() override { return playbackScheduler; }

  // Why the chosen device did not open (empty when it did, or when none was
  // chosen). Read after `start` has called back.
  const std::string& openError() const { return error; }

 private:
  AudioOutputStart open();
  juce::AudioIODevice* openDefault();
  juce::AudioIODevice* openChosen(const AudioDeviceChoice& device);
  AudioOutputStart startSilentClock();

  void audioDeviceIOCallbackWithContext(const float* const* inputs, int numInputs,
                                        float* const* outputs, int numOutputs, int numSamples,
                                        const juce::AudioIODeviceCallbackContext& context) override;
  void audioDeviceAboutToStart(juce::AudioIODevice*) override {}
  void audioDeviceStopped() override {}

  PlaybackScheduler playbackScheduler;
  std::optional<AudioDeviceChoice> choice;
  std::string error;
  std::thread opener;
  std::unique_ptr<juce::AudioDeviceManager> devices;
  // A chosen device is ours; it goes before the manager that owns its driver.
  std::unique_ptr<juce::AudioIODevice> chosenDevice;
  std::unique_ptr<SynthRenderer> renderer;  // none on the silent clock
  std::vector<float> spareChannel;          // the right side of a one-channel device
  double silentClockOrigin = 0;
  std::thread silentClock;
  std::atomic<bool> closing{false};
};

}  // namespace zandiro
