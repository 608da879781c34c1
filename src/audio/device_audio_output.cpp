#include "audio/device_audio_output.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>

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

// The JACK library (opened by the device layer at run time, when installed)
// writes to standard error whenever it finds no server, which is every start
// on most machines. Why a chosen JACK device failed reaches the musician
// through the device's own error instead, so the library's voice is turned
// off before the devices are scanned. Idempotent and harmless to repeat.
void quietJackLibrary() {
  void* library = dlopen("libjack.so.0", RTLD_LAZY);
  if (library == nullptr) return;
  using Reporter = void (*)(const char*);
  using SetReporter = void (*)(Reporter);
  for (const char* setter : {"jack_set_error_function", "jack_set_info_function"})
    if (auto set = reinterpret_cast<SetReporter>(dlsym(library, setter))) set([](const char*) {});
  // The handle stays open: the device layer keeps using the same library.
}

// The sound system's device drivers, scanned, with JACK quiet.
std::unique_ptr<juce::AudioDeviceManager> scannedDevices() {
  quietJackLibrary();
  auto manager = std::make_unique<juce::AudioDeviceManager>();
  manager->getAvailableDeviceTypes();
  return manager;
}

}  // namespace

std::vector<AudioDeviceChoice> availableOutputDevices() {
  const std::unique_ptr<juce::AudioDeviceManager> manager = scannedDevices();
  std::vector<AudioDeviceChoice> found;
  for (juce::AudioIODeviceType* type : manager->getAvailableDeviceTypes())
    for (const juce::String& name : type->getDeviceNames(false))
      found.push_back({type->getTypeName().toStdString(), name.toStdString()});
  return found;
}

DeviceAudioOutput::DeviceAudioOutput(std::optional<AudioDeviceChoice> choice,
                                     UnavailableChoice unavailable)
    : choice(std::move(choice)), unavailable(unavailable) {
  // The device layer hands what its drivers report (a JACK port connected or
  // let go) to the message thread. A program without one, the command line,
  // gets it here, on the thread that owns the output: otherwise the first
  // driver thread to report becomes the message thread and changes the device
  // and its driver list from there, even while they are being closed.
  (void)juce::MessageManager::getInstance();
}

DeviceAudioOutput::~DeviceAudioOutput() {
  if (worker.joinable()) worker.join();
  close();
}

void DeviceAudioOutput::onWorker(std::function<void()> task) {
  worker = std::thread([before = std::move(worker), task = std::move(task)]() mutable {
    if (before.joinable()) before.join();
    task();
  });
}

void DeviceAudioOutput::start(std::function<void(AudioOutputStart)> done) {
  if (startRequested) return;
  startRequested = true;
  onWorker([this, done = std::move(done)] { done(open(0)); });
}

void DeviceAudioOutput::switchDevice(std::optional<AudioDeviceChoice> next,
                                     std::function<void(AudioOutputStart)> done) {
  onWorker([this, next = std::move(next), done = std::move(done)]() mutable {
    // Where the clock stands once nothing moves it any more.
    const bool silent = playing.load() == nullptr;
    if (silent) heldSeconds = clockSeconds();
    close();
    const double seconds = clockSeconds();
    choice = std::move(next);
    done(open(seconds));
  });
}

void DeviceAudioOutput::close() {
  stopSilentClock();
  if (chosenDevice) {
    chosenDevice->stop();
    chosenDevice->close();
    chosenDevice.reset();
  }
  if (devices) {
    devices->removeAudioCallback(this);
    devices->closeAudioDevice();
    devices.reset();
  }
}

AudioOutputStart DeviceAudioOutput::open(double fromSeconds) {
  error.clear();
  // A fresh scan each time: JACK servers come and go.
  devices = scannedDevices();
  juce::AudioIODevice* device = choice ? openChosen(*choice) : openDefault();
  std::string unavailableChoice;
  if (device == nullptr && choice && unavailable == UnavailableChoice::UseDefault) {
    unavailableChoice = deviceLine(*choice);
    device = openDefault();
  }
  if (device == nullptr) {
    startSilentClock(fromSeconds);
    return {false, kSilentClockRate, unavailableChoice};
  }
  const double sampleRate = device->getCurrentSampleRate();
  SynthRenderer& renderer = rendererFor(sampleRate, fromSeconds);
  spareChannel.assign(kRenderBlock, 0.0f);
  playing.store(&renderer, std::memory_order_release);
  heldSeconds = -1;
  if (chosenDevice)
    chosenDevice->start(this);
  else
    devices->addAudioCallback(this);
  return {true, sampleRate, unavailableChoice};
}

SynthRenderer& DeviceAudioOutput::rendererFor(double sampleRate, double fromSeconds) {
  // The renderer that played last keeps its voices, levels and clock; only a
  // new rate, or a clock that ran silent since, needs a new one.
  SynthRenderer* current = playing.load(std::memory_order_acquire);
  if (current != nullptr && current->sampleRate() == sampleRate) return *current;
  auto fresh = std::make_unique<SynthRenderer>(sampleRate, kRenderBlock);
  fresh->startAt(std::llround(fromSeconds * sampleRate));
  renderers.push_back(std::move(fresh));
  return *renderers.back();
}

void DeviceAudioOutput::startSilentClock(double fromSeconds) {
  // Readers see the held time until the origin is set.
  heldSeconds = fromSeconds;
  playing.store(nullptr, std::memory_order_release);
  silentClockOrigin = steadySeconds() - fromSeconds;
  heldSeconds = -1;
  silentClock = std::thread([this] {
    NowhereSink nowhere;
    while (!silentClockStopping) {
      const double ahead = clockSeconds() + kLookAheadSeconds;
      playbackScheduler.produceUntil(std::llround(ahead * kSilentClockRate), kSilentClockRate,
                                     nowhere);
      std::this_thread::sleep_for(kSilentClockTick);
    }
  });
}

void DeviceAudioOutput::stopSilentClock() {
  if (!silentClock.joinable()) return;
  silentClockStopping = true;
  silentClock.join();
  silentClockStopping = false;
}

juce::AudioIODevice* DeviceAudioOutput::openDefault() {
  devices->initialiseWithDefaultDevices(0, 2);
  juce::AudioIODevice* device = devices->getCurrentAudioDevice();
  if (device == nullptr) return nullptr;
  // The lowest latency the device offers.
  const juce::Array<int> sizes = device->getAvailableBufferSizes();
  if (sizes.isEmpty()) return device;
  juce::AudioDeviceManager::AudioDeviceSetup setup = devices->getAudioDeviceSetup();
  setup.bufferSize = *std::min_element(sizes.begin(), sizes.end());
  devices->setAudioDeviceSetup(setup, true);
  return devices->getCurrentAudioDevice();
}

juce::AudioIODevice* DeviceAudioOutput::openChosen(const AudioDeviceChoice& wanted) {
  const juce::String name = juce::String::fromUTF8(wanted.name.c_str());
  for (juce::AudioIODeviceType* type : devices->getAvailableDeviceTypes()) {
    if (type->getTypeName().toStdString() != wanted.type) continue;
    if (type->getDeviceNames(false).contains(name))
      chosenDevice.reset(type->createDevice(name, {}));
    break;
  }
  if (!chosenDevice) {
    error = "the device is gone";
    return nullptr;
  }
  // The lowest latency the device offers, at 48 kHz where it can (a JACK
  // server has one rate and one block size: its own).
  const juce::Array<int> sizes = chosenDevice->getAvailableBufferSizes();
  const int bufferSize = sizes.isEmpty() ? chosenDevice->getDefaultBufferSize()
                                         : *std::min_element(sizes.begin(), sizes.end());
  const juce::Array<double> rates = chosenDevice->getAvailableSampleRates();
  const double rate = rates.isEmpty() || rates.contains(48000.0) ? 48000.0 : rates.getFirst();
  juce::BigInteger stereo;
  stereo.setRange(0, 2, true);
  const juce::String failure = chosenDevice->open({}, stereo, rate, bufferSize);
  if (failure.isNotEmpty()) {
    error = failure.toStdString();
    chosenDevice.reset();
    return nullptr;
  }
  return chosenDevice.get();
}

double DeviceAudioOutput::clockSeconds() const {
  if (const SynthRenderer* renderer = playing.load(std::memory_order_acquire))
    return static_cast<double>(renderer->position()) / renderer->sampleRate();
  if (const double held = heldSeconds; held >= 0) return held;
  return steadySeconds() - silentClockOrigin;
}

bool DeviceAudioOutput::post(const SynthEvent& event) {
  SynthRenderer* renderer = playing.load(std::memory_order_acquire);
  return renderer != nullptr && renderer->post(event);
}

void DeviceAudioOutput::audioDeviceIOCallbackWithContext(
    const float* const*, int, float* const* outputs, int numOutputs, int numSamples,
    const juce::AudioIODeviceCallbackContext&) {
  SynthRenderer* renderer = playing.load(std::memory_order_acquire);
  if (numOutputs == 0 || renderer == nullptr) return;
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
