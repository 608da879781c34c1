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

// What happens when the chosen device cannot be opened: the command line
// says so and plays nothing; the window plays through the system default.
enum class UnavailableChoice { Silence, UseDefault };

// A sound device, opened for the lowest latency it offers, playing the
// synthesizer chain from its callback. Without a choice it is the system's
// default device: on Linux ALSA's, and JACK's only when ALSA has none, so a
// running JACK server is used when the musician picks it. Without a device the
// clock runs silently in real time on a thread of its own, which still runs
// the playback scheduler (MIDI out and the display keep going), and events go
// nowhere.
//
// Devices are opened, switched and closed on a worker thread, one request
// after the other, so the interface thread never waits for a device.
class DeviceAudioOutput final : public AudioOutput, private juce::AudioIODeviceCallback {
 public:
  explicit DeviceAudioOutput(std::optional<AudioDeviceChoice> choice = std::nullopt,
                             UnavailableChoice unavailable = UnavailableChoice::Silence);
  ~DeviceAudioOutput() override;

  // Opens the device and builds the chain (the reverb's impulse included) on
  // the worker thread, then calls `done` there. Only the first call opens.
  void start(std::function<void(AudioOutputStart)> done) override;
  double clockSeconds() const override;
  bool post(const SynthEvent& event) override;
  PlaybackScheduler& scheduler() override { return playbackScheduler; }

  // Before start: the device start will open.
  void setChoice(std::optional<AudioDeviceChoice> next) { choice = std::move(next); }

  // After start: closes the device playing and opens `next` (none: the
  // system default) on the worker thread, then calls `done` there. The clock
  // goes on from where it stood, pausing while no device runs. The same
  // renderer plays on when the new device runs at the old rate; otherwise a
  // fresh one takes over at the same time in seconds, and whoever posts
  // events must use the new rate from `done` on (nothing posted in between
  // is certain to sound).
  void switchDevice(std::optional<AudioDeviceChoice> next,
                    std::function<void(AudioOutputStart)> done);

  // Why the chosen device did not open (empty when it did, or when none was
  // chosen). Read after `start` or `switchDevice` has called back.
  const std::string& openError() const { return error; }

 private:
  // Runs `task` on the worker thread after every task handed over before it.
  void onWorker(std::function<void()> task);
  AudioOutputStart open(double fromSeconds);
  void close();
  juce::AudioIODevice* openDefault();
  juce::AudioIODevice* openChosen(const AudioDeviceChoice& device);
  SynthRenderer& rendererFor(double sampleRate, double fromSeconds);
  void startSilentClock(double fromSeconds);
  void stopSilentClock();

  void audioDeviceIOCallbackWithContext(const float* const* inputs, int numInputs,
                                        float* const* outputs, int numOutputs, int numSamples,
                                        const juce::AudioIODeviceCallbackContext& context) override;
  void audioDeviceAboutToStart(juce::AudioIODevice*) override {}
  void audioDeviceStopped() override {}

  PlaybackScheduler playbackScheduler;
  std::optional<AudioDeviceChoice> choice;
  UnavailableChoice unavailable;
  std::string error;
  bool startRequested = false;
  std::thread worker;  // the latest task; each task first waits for the one before
  std::unique_ptr<juce::AudioDeviceManager> devices;
  // A chosen device is ours; it goes before the manager that owns its driver.
  std::unique_ptr<juce::AudioIODevice> chosenDevice;
  // Every renderer made: the last one plays. One replaced on a switch of rate
  // is kept, as the interface thread may still be reading its clock.
  std::vector<std::unique_ptr<SynthRenderer>> renderers;
  std::atomic<SynthRenderer*> playing{nullptr};  // none on the silent clock
  std::vector<float> spareChannel;               // the right side of a one-channel device
  // The silent clock: steady time since its origin, unless held (>= 0) while
  // a switch moves the clock from it to a renderer or back.
  std::atomic<double> silentClockOrigin{0};
  std::atomic<double> heldSeconds{-1};
  std::thread silentClock;
  std::atomic<bool> silentClockStopping{false};
};

}  // namespace zandiro
