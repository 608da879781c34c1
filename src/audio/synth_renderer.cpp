/*
 * Runs the synthesizer chain on the audio thread. Events come in two ways: posted through the
 * queue and picked up by collectPosted, or scheduled directly. arrive() lets some of them cancel
 * waiting events before they join the waiting list. render splits each block at the sample of the
 * next waiting event, applies everything due up to the current sample, and renders each segment
 * through the chain. The clock counts rendered samples and is published after every block.
 */
#include "audio/synth_renderer.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace zandiro {

SynthRenderer::SynthRenderer(double sampleRate, int maxBlockSize, SynthChainOptions options)
    : rate(sampleRate),
      maxBlock(std::max(1, maxBlockSize)),
      options(options),
      chordVoice(kChordVoicePolyphony, kOpenTone.waveform, kChordEnvelope, sampleRate),
      clickVoice(1, Waveform::Sine, kClickEnvelope, sampleRate),
      chordLevel(kChordVoiceLevelDb),
      clickLevel(kClickVoiceLevelDb),
      toneFilter(sampleRate, kOpenTone.cutoffHz, kOpenTone.q),
      reverb(sampleRate),
      masterLevel(0),
      limiter(sampleRate),
      chordBuffer(maxBlock),
      clickBuffer(maxBlock) {}

// Negative durations become 0 samples; at 48000 Hz, 0.25 s rounds to 12000.
int SynthRenderer::samplesOf(double seconds) const {
  return static_cast<int>(std::lround(std::max(0.0, seconds) * rate));
}

void SynthRenderer::apply(const SynthEvent& event) {
  // Any event not aimed at the click voice drives the chord voice. The level, envelope and tone
  // kinds ignore the voice field altogether.
  VoicePlayer& voice = event.voice == VoiceGroup::Click ? clickVoice : chordVoice;
  switch (event.kind) {
    case SynthEvent::Kind::NoteOn:
      voice.noteOn(event.note, event.tag);
      break;
    case SynthEvent::Kind::NoteOff:
      voice.noteOff(event.note, event.tag);
      break;
    case SynthEvent::Kind::ReleaseAll:
      voice.releaseAll();
      break;
    case SynthEvent::Kind::SetChordLevel:
      chordLevel.setAtOnce(event.decibels);
      break;
    case SynthEvent::Kind::RampChordLevel:
      chordLevel.rampTo(event.decibels, samplesOf(event.seconds));
      break;
    case SynthEvent::Kind::RampMasterLevel:
      masterLevel.rampTo(event.decibels, samplesOf(event.seconds));
      break;
    case SynthEvent::Kind::SetEnvelope:
      chordVoice.setEnvelope(event.envelope);
      break;
    case SynthEvent::Kind::SetTone:
      toneFilter.set(event.tone.cutoffHz, event.tone.q);
      chordVoice.setWaveform(event.tone.waveform);
      break;
  }
}

void SynthRenderer::applyDueEvents(std::int64_t upTo) {
  // Waiting events come out earliest first, so the loop stops at the first one still in the
  // future.
  while (const SynthEvent* event = queue.earliest()) {
    if (event->sample > upTo) break;
    apply(*event);
    queue.popEarliest();
  }
}

void SynthRenderer::renderSegment(float* left, float* right, int count) {
  float* chord = chordBuffer.data();
  // The voices add into the buffer rather than overwrite it, so it is zeroed first.
  std::fill(chord, chord + count, 0.0f);
  chordVoice.render(chord, count);
  chordLevel.applyTo(chord, count);
  if (options.toneFilter) toneFilter.process(chord, count);
  reverb.process(chord, left, right, count);
  // The click voice is silent but for a moment on each beat.
  if (clickVoice.soundingCount() > 0) {
    float* click = clickBuffer.data();
    std::fill(click, click + count, 0.0f);
    clickVoice.render(click, count);
    clickLevel.applyTo(click, count);
    for (int i = 0; i < count; ++i) {
      left[i] += click[i];
      right[i] += click[i];
    }
  }
  // The click is mixed in before the master level and the limiter, so both of them shape it as
  // well.
  if (options.masterVolume) masterLevel.applyTo(left, right, count);
  limiter.process(left, right, count);
}

void SynthRenderer::arrive(const SynthEvent& event) {
  // Setting the level at once cancels the level changes scheduled from then on.
  if (event.kind == SynthEvent::Kind::SetChordLevel)
    queue.dropWaiting([&](const SynthEvent& waiting) {
      // Only level events at or after the new event's sample are dropped; earlier ones still take
      // effect first.
      return waiting.sample >= event.sample && (waiting.kind == SynthEvent::Kind::SetChordLevel ||
                                                waiting.kind == SynthEvent::Kind::RampChordLevel);
    });
  // Releasing a voice also cancels the notes scheduled on it from then on:
  // a stop that comes while the next chord waits in the look-ahead would
  // otherwise start that chord after the release, never to end.
  if (event.kind == SynthEvent::Kind::ReleaseAll)
    queue.dropWaiting([&](const SynthEvent& waiting) {
      // Only note-ons are dropped, so note-offs and the other kinds still waiting on this voice
      // stay scheduled.
      return waiting.sample >= event.sample && waiting.voice == event.voice &&
             waiting.kind == SynthEvent::Kind::NoteOn;
    });
}

void SynthRenderer::schedule(const SynthEvent& event) {
  // arrive runs before the insert, so the new event never cancels itself, and scheduled events
  // follow the same cancelling rules as posted ones.
  arrive(event);
  queue.insertWaiting(event);
}

void SynthRenderer::collectPosted() {
  queue.collect([this](const SynthEvent& event) { arrive(event); });
}

void SynthRenderer::render(float* left, float* right, int count) {
  // Denormals are flushed for this call only; the previous mode is restored when noDenormals
  // leaves scope.
  const juce::ScopedNoDenormals noDenormals;
  int done = 0;
  while (done < count) {
    // Late events take effect on the first sample of the block.
    applyDueEvents(clock);
    int segment = std::min(count - done, maxBlock);
    if (const SynthEvent* next = queue.earliest())
      segment = static_cast<int>(std::min<std::int64_t>(segment, next->sample - clock));
    renderSegment(left + done, right + done, segment);
    done += segment;
    clock += segment;
  }
  // The store is published with release order, so a reader of position() sees the count of samples
  // whose rendering is complete.
  rendered.store(clock, std::memory_order_release);
}

}  // namespace zandiro
