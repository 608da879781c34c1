#include "audio/device_audio_output.h"

#include <algorithm>
#include <chrono>

#include "loop/interface_loop.h"

namespace zandiro {

namespace {

// Blocks the renderer is sized for; a device asking for more is served in pieces.
constexpr int kRenderBlock = 512;
constexpr double kSilentClockRate = 48000;
constexpr auto kSilentClockTick = std::chrono::milliseconds(5);

// Takes the scheduler's events where no synthesizer listens.
struct NowhereSink final : SynthEventSink {
  void schedule(const SynthEvent&) override {}
};

}  // namespace

DeviceAudioOutput::~DeviceAudioOutput() {
  if (opener.joinable()) opener.join();
  closing = true;
  if (silentClock.joinable()) silentClock.join();
  if (devices) {
    devices->removeAudioCallback(this);
    devices->closeAudioDevice();
  }
}

void DeviceAudioOutput::start(std::function<void(AudioOutputStart)> done) {
  if (opener.joinable()) return;
  opener = std::thread([this, done = std::move(done)] { done(open()); });
}

AudioOutputStart DeviceAudioOutput::open() {
  devices = std::make_unique<juce::AudioDeviceManager>();
  devices->initialiseWithDefaultDevices(0, 2);
  juce::AudioIODevice* device = devices->getCurrentAudioDevice();
  if (device == nullptr) return startSilentClock();
  // The lowest latency the device offers.
  const juce::Array<int> sizes = device->getAvailableBufferSizes();
  if (!sizes.isEmpty()) {
    juce::AudioDeviceManager::AudioDeviceSetup setup = devices->getAudioDeviceSetup();
    setup.bufferSize = *std::min_element(sizes.begin(), sizes.end());
    devices->setAudioDeviceSetup(setup, true);
    device = devices->getCurrentAudioDevice();
    if (device == nullptr) return startSilentClock();
  }
  const double sampleRate = device->getCurrentSampleRate();
  renderer = std::make_unique<SynthRenderer>(sampleRate, kRenderBlock);
  spareChannel.assign(kRenderBlock, 0.0f);
  devices->addAudioCallback(this);
  return {true, sampleRate};
}

AudioOutputStart DeviceAudioOutput::startSilentClock() {
  silentClockOrigin = steadySeconds();
  silentClock = std::thread([this] {
    NowhereSink nowhere;
    while (!closing) {
      const double ahead = clockSeconds() + kLookAheadSeconds;
      playbackScheduler.produceUntil(std::llround(ahead * kSilentClockRate), kSilentClockRate,
                                     nowhere);
      std::this_thread::sleep_for(kSilentClockTick);
    }
  });
  return {false, kSilentClockRate};
}

double DeviceAudioOutput::clockSeconds() const {
  if (!renderer) return steadySeconds() - silentClockOrigin;
  return static_cast<double>(renderer->position()) / renderer->sampleRate();
}

bool DeviceAudioOutput::post(const SynthEvent& event) { return renderer && renderer->post(event); }

void DeviceAudioOutput::audioDeviceIOCallbackWithContext(
    const float* const*, int, float* const* outputs, int numOutputs, int numSamples,
    const juce::AudioIODeviceCallbackContext&) {
  if (numOutputs == 0 || !renderer) return;
  // What the scheduler makes for this block and the look-ahead goes straight
  // to the renderer, after the interface thread's own events.
  renderer->collectPosted();
  const auto ahead = static_cast<std::int64_t>(kLookAheadSeconds * renderer->sampleRate());
  playbackScheduler.produceUntil(renderer->position() + numSamples + ahead, renderer->sampleRate(),
                                 *renderer);
  if (numOutputs >= 2) {
    renderer->render(outputs[0], outputs[1], numSamples);
  } else {
    for (int done = 0; done < numSamples; done += kRenderBlock) {
      const int count = std::min(kRenderBlock, numSamples - done);
      renderer->render(outputs[0] + done, spareChannel.data(), count);
      // Mono device: both sides, each at half.
      for (int i = 0; i < count; ++i)
        outputs[0][done + i] = 0.5f * (outputs[0][done + i] + spareChannel[i]);
    }
  }
  for (int channel = 2; channel < numOutputs; ++channel)
    std::fill(outputs[channel], outputs[channel] + numSamples, 0.0f);
}

}  // namespace zandiro
