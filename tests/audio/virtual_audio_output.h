#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_output.h"
#include "audio/display_notifier.h"
#include "audio/sound_engine.h"
#include "audio/synth_renderer.h"
#include "loop/interface_loop.h"

namespace zandiro::testing {

// An audio output on a virtual clock. The test moves time on; with a
// renderer the sound is rendered and kept, and every posted event is kept too.
class VirtualAudioOutput : public AudioOutput {
 public:
  struct Options {
    bool renders = false;
    bool hasDevice = true;
    bool startsAtOnce = true;  // else start-up waits for finishStart()
    double sampleRate = 48000;
    std::string unavailableChoice = {};  // as a window's output reports a gone device
  };

  explicit VirtualAudioOutput(Options options) : options(options) {
    if (options.renders) renderer = std::make_unique<SynthRenderer>(options.sampleRate, 256);
  }

  void start(std::function<void(AudioOutputStart)> done) override {
    ++startCalls;
    pendingStart = std::move(done);
    if (options.startsAtOnce) finishStart();
  }

  void finishStart() {
    if (auto done = std::exchange(pendingStart, nullptr))
      done({options.hasDevice, options.sampleRate, options.unavailableChoice});
  }

  // As a device of another rate takes over: the clock goes on from the same
  // second, counted at the new rate.
  void changeRate(double sampleRate) {
    clock = std::llround(clockSeconds() * sampleRate);
    options.sampleRate = sampleRate;
  }

  double clockSeconds() const override { return static_cast<double>(clock) / options.sampleRate; }

  bool post(const SynthEvent& event) override {
    posted.push_back(event);
    return !renderer || renderer->post(event);
  }

  PlaybackScheduler& scheduler() override { return playbackScheduler; }

  // One block, as a device callback runs it: the posted events, then what the
  // scheduler makes for the block and the look-ahead, then the sound.
  void advance(int samples) {
    if (renderer) renderer->collectPosted();
    Recorder recorder{*this};
    if (host) {
      playbackScheduler.followHost(*host, clock, samples, options.sampleRate, recorder);
      if (host->playing) host->ppq += samples / options.sampleRate * host->bpm / 60;
    }
    playbackScheduler.produceUntil(
        clock + samples + std::llround(kLookAheadSeconds * options.sampleRate), options.sampleRate,
        recorder);
    if (renderer) {
      const size_t at = left.size();
      left.resize(at + samples);
      right.resize(at + samples);
      renderer->render(left.data() + at, right.data() + at, samples);
    }
    clock += samples;
  }

  double sampleRate() const { return options.sampleRate; }
  std::int64_t sampleAt(double seconds) const { return std::llround(seconds * options.sampleRate); }
  int latency() const { return renderer ? renderer->latency() : 0; }

  Options options;
  PlaybackScheduler playbackScheduler;
  std::unique_ptr<SynthRenderer> renderer;
  // Every event, from the interface thread and from the scheduler, in the
  // order the synthesizer received them.
  std::vector<SynthEvent> posted;
  std::vector<float> left;
  std::vector<float> right;
  int startCalls = 0;
  // As a plugin host's transport, followed from each block's first sample.
  std::optional<HostTransport> host;

 private:
  // Keeps the scheduler's events along with the posted ones.
  struct Recorder final : SynthEventSink {
    explicit Recorder(VirtualAudioOutput& output) : output(output) {}
    void schedule(const SynthEvent& event) override {
      output.posted.push_back(event);
      if (output.renderer) output.renderer->schedule(event);
    }
    VirtualAudioOutput& output;
  };

  std::function<void(AudioOutputStart)> pendingStart;
  std::int64_t clock = 0;
};

// The playback side of the application on a virtual clock: the interface
// loop, the engine and the display notifier, driven the way the interface
// thread drives them.
struct PlaybackRig {
  explicit PlaybackRig(VirtualAudioOutput::Options options = {}) : output(options) {}

  // Moves time on in device-sized blocks, running the due timers after each
  // block and, unless frames are held back, a display frame.
  void run(double seconds) {
    const auto blocks = std::llround(seconds * output.sampleRate() / kBlock);
    for (long long i = 0; i < blocks; ++i) {
      output.advance(kBlock);
      loop.runDue();
      if (displayFrames) notifier.displayFrame();
    }
  }

  // Note-ons of the chord voice, in the order posted.
  std::vector<SynthEvent> chordNoteOns() const {
    return eventsOf(SynthEvent::Kind::NoteOn, VoiceGroup::Chord);
  }
  std::vector<SynthEvent> eventsOf(SynthEvent::Kind kind, VoiceGroup voice) const {
    std::vector<SynthEvent> found;
    for (const SynthEvent& e : output.posted)
      if (e.kind == kind && e.voice == voice) found.push_back(e);
    return found;
  }

  static constexpr int kBlock = 256;
  VirtualAudioOutput output;
  InterfaceLoop loop{[this] { return output.clockSeconds(); }};
  std::vector<std::string> statuses;
  SoundEngine engine{output, loop, [this](const std::string& text) { statuses.push_back(text); }};
  DisplayNotifier notifier{[this] { return engine.audioTime(); }};
  bool displayFrames = true;
};

}  // namespace zandiro::testing
