#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "audio/gain_ramp.h"
#include "audio/limiter.h"
#include "audio/reverb.h"
#include "audio/synth_event_queue.h"
#include "audio/synth_event_sink.h"
#include "audio/tone_filter.h"
#include "audio/voice_player.h"

namespace zandiro {

// Which optional stages the chain has. The offline render leaves out the tone
// filter and the master volume.
struct SynthChainOptions {
  bool toneFilter = true;
  bool masterVolume = true;
};

// The whole synthesizer chain as plain DSP: chord voice -> tone filter ->
// reverb -> master volume -> limiter, with the click voice joining at the
// master volume. It renders block after block and applies every posted event
// on the sample it is due, so the same object plays live from a device
// callback and offline into a buffer. Its sample counter is the audio clock.
class SynthRenderer final : public SynthEventSink {
 public:
  SynthRenderer(double sampleRate, int maxBlockSize, SynthChainOptions options = {});

  // From the interface thread. False when the queue is full and the event is lost.
  bool post(const SynthEvent& event) { return queue.post(event); }

  // Audio thread: an event made there (by the playback scheduler), straight
  // into the waiting list.
  void schedule(const SynthEvent& event) override;

  // Audio thread: the next `count` samples of both channels. Never allocates,
  // locks or waits. process() is collectPosted() then render(); a caller with
  // its own events schedules them in between.
  void process(float* left, float* right, int count) {
    collectPosted();
    render(left, right, count);
  }
  void collectPosted();
  void render(float* left, float* right, int count);

  // Samples rendered so far, published after every block: the audio clock.
  std::int64_t position() const { return rendered.load(std::memory_order_acquire); }
  // Before the first block: the clock starts at `sample` instead of 0, so a
  // renderer taking over from another one keeps the time.
  void startAt(std::int64_t sample) {
    clock = sample;
    rendered.store(sample, std::memory_order_release);
  }
  double sampleRate() const { return rate; }
  // How late everything leaves the chain (the limiter's look-ahead).
  int latency() const { return limiter.latency(); }

  int soundingChordNotes() const { return chordVoice.soundingCount(); }
  // Events lost to a full queue, and the most that were ever queued (see SynthEventQueue).
  int droppedEvents() const { return queue.droppedCount(); }
  int highestPostedEvents() const { return queue.highestPostedCount(); }
  int highestWaitingEvents() const { return queue.highestWaitingCount(); }

 private:
  void arrive(const SynthEvent& event);
  void applyDueEvents(std::int64_t upTo);
  void apply(const SynthEvent& event);
  void renderSegment(float* left, float* right, int count);
  int samplesOf(double seconds) const;

  double rate;
  int maxBlock;
  SynthChainOptions options;
  SynthEventQueue queue;
  VoicePlayer chordVoice;
  VoicePlayer clickVoice;
  GainRamp chordLevel;
  GainRamp clickLevel;
  ToneFilter toneFilter;
  Reverb reverb;
  GainRamp masterLevel;
  Limiter limiter;
  std::vector<float> chordBuffer;
  std::vector<float> clickBuffer;
  std::int64_t clock = 0;  // the audio thread's own copy of `rendered`
  std::atomic<std::int64_t> rendered{0};
};

}  // namespace zandiro
