#include "audio/playback_run.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/pitch.h"

namespace zandiro {

namespace {

// The first step and the first beat come this long after the transport starts.
constexpr double kStartOffsetSeconds = 0.06;
// Positions closer than this count as equal, so that accumulated rounding of
// triplet steps never skips or repeats a chord.
constexpr double kBeatTolerance = 0.001;
// A played step sounds for this share of its length.
constexpr double kStepGate = 0.9;
constexpr double kStopFadeSeconds = 0.02;
constexpr int kAccentClickNote = 96;   // C7
constexpr int kClickNote = 84;         // C6
constexpr double kClickBeats = 0.125;  // a 32nd note

}  // namespace

std::vector<ChordSpan> chordSpans(const Progression& progression) {
  std::vector<ChordSpan> spans;
  spans.reserve(progression.size());
  double start = 0;
  for (const Chord& chord : progression) {
    const double end = start + durationOf(chord);
    spans.push_back({start, end});
    start = end;
  }
  return spans;
}

BeatLocation locateBeat(std::span<const ChordSpan> spans, double beat) {
  for (size_t i = 0; i < spans.size(); ++i)
    if (beat < spans[i].end - kBeatTolerance) return {static_cast<int>(i), beat - spans[i].start};
  return {std::max(0, static_cast<int>(spans.size()) - 1), 0};
}

ArpSettings arpSettingsOf(const PlaybackSettings& settings) {
  return {settings.arpMode, settings.arpRate, settings.arpTriplet, settings.arpDotted,
          settings.arpRetrigger};
}

PlaybackRun::PlaybackRun(SoundEngine& engine, DisplayNotifier& notifier, Progression captured,
                         double bpm, PlaybackOptions options, PlaybackCallbacks callbacks)
    : engine(engine),
      notifier(notifier),
      progression(std::move(captured)),
      spans(chordSpans(progression)),
      bpm(bpm),
      loop(options.loop),
      callbacks(std::move(callbacks)) {
  for (const Chord& chord : progression) chordNotes.push_back(notesOf(chord));
  rangeStart = options.loopStart.value_or(0);
  rangeEnd = options.loopEnd.value_or(spans.empty() ? 0 : spans.back().end);
}

void PlaybackRun::begin() {
  token = engine.beginRun();
  Transport& transport = engine.transport();
  transport.stop();
  transport.cancelAll();
  engine.releaseAllVoices();
  engine.restoreChordVoiceLevel();

  arp = arpSettingsOf(engine.playbackSettings());
  stepBeats = stepLengthBeats(arp.rate, arp.triplet, arp.dotted);
  cursor = rangeStart;
  patternIndex = 0;
  lastChord.reset();
  heldNotes.clear();

  auto self = shared_from_this();
  beatEvent = transport.scheduleRepeat(kStartOffsetSeconds, secondsOf(1),
                                       [self](double audioTime) { self->beat(audioTime); });
  nextStepTime = kStartOffsetSeconds;
  stepEvent =
      transport.scheduleOnce(nextStepTime, [self](double audioTime) { self->step(audioTime); });
  transport.start(engine.now());
}

void PlaybackRun::step(double audioTime) {
  bool settingsChanged = false;
  const ArpSettings live = arpSettingsOf(engine.playbackSettings());
  if (live != arp) {
    engine.releaseChordVoice(audioTime);
    heldNotes.clear();
    arp = live;
    stepBeats = stepLengthBeats(arp.rate, arp.triplet, arp.dotted);
    settingsChanged = true;
  }

  const BeatLocation at = locateBeat(spans, cursor);
  const int chord = at.chordIndex;
  const bool atRangeStart = cursor == rangeStart;
  const bool chordChanged = chord != lastChord;
  if (chordChanged) {
    if (callbacks.onChordChange)
      notifier.queue(audioTime,
                     [onChordChange = callbacks.onChordChange, chord] { onChordChange(chord); });
    if (callbacks.chordScheduled) callbacks.chordScheduled(chord, audioTime);
    if (arp.retrigger) patternIndex = 0;
    lastChord = chord;
  }
  if (callbacks.onStep)
    notifier.queue(audioTime, [onStep = callbacks.onStep, chord, beats = at.beatsIntoChord] {
      onStep(chord, beats);
    });

  // With retrigger a step that would cross the chord's end or the range end
  // is cut there, so every chord change lands exactly on its beat.
  double beats = stepBeats;
  bool cut = false;
  const double untilBoundary = std::min(spans[chord].end, rangeEnd) - cursor;
  if (arp.retrigger && untilBoundary > 0 && stepBeats >= untilBoundary - kBeatTolerance) {
    beats = untilBoundary;
    cut = true;
  }
  const double stepSeconds = secondsOf(beats);
  sound(audioTime, chord, chordChanged, atRangeStart, settingsChanged, stepSeconds);

  cursor += beats;
  patternIndex = cut ? 0 : patternIndex + 1;
  const bool reachedEnd = cursor >= rangeEnd - kBeatTolerance;
  if (reachedEnd && loop) {
    if (arp.retrigger) {
      cursor = rangeStart;
      patternIndex = 0;
    } else {
      cursor = rangeStart + (cursor - rangeEnd);  // the overshoot carries into the next pass
    }
  }
  // Step times add up in seconds rather than being worked out from beats.
  nextStepTime += stepSeconds;

  auto self = shared_from_this();
  if (reachedEnd && !loop) {
    if (!endPlaced) {
      endPlaced = true;
      stepEvent = engine.transport().scheduleOnce(
          nextStepTime, [self](double audioTime) { self->end(audioTime); });
    }
  } else {
    stepEvent = engine.transport().scheduleOnce(
        nextStepTime, [self](double audioTime) { self->step(audioTime); });
  }
}

void PlaybackRun::sound(double audioTime, int chord, bool chordChanged, bool atRangeStart,
                        bool settingsChanged, double stepSeconds) {
  const std::vector<int>& notes = chordNotes[chord];
  switch (arp.mode) {
    case ArpMode::Off:
      // Block chords are held from one change to the next; a rest is silence.
      if (chordChanged || atRangeStart || settingsChanged) {
        if (!heldNotes.empty()) engine.releaseNotes(heldNotes, audioTime);
        heldNotes = notes;
        if (!notes.empty()) engine.startNotes(notes, audioTime);
      }
      break;
    case ArpMode::Stack:
      if (!notes.empty()) engine.playNotes(notes, kStepGate * stepSeconds, audioTime);
      break;
    case ArpMode::Up:
    case ArpMode::Down:
    case ArpMode::UpDown: {
      const std::vector<int> order = arpOrder(notes, arp.mode);
      if (!order.empty()) {
        const int note = order[static_cast<size_t>(patternIndex) % order.size()];
        engine.playNotes(std::span(&note, 1), kStepGate * stepSeconds, audioTime);
      }
      break;
    }
  }
}

void PlaybackRun::beat(double audioTime) {
  double position = rangeStart + static_cast<double>(beatCount);
  const double rangeLength = rangeEnd - rangeStart;
  if (loop && rangeLength > 0)
    position = rangeStart + std::fmod(static_cast<double>(beatCount), rangeLength);
  ++beatCount;
  // Accents fall on every fourth beat of the progression, not of the loop.
  const bool accent = roundHalfUp(position) % 4 == 0;
  if (callbacks.onBeat)
    notifier.queue(audioTime, [onBeat = callbacks.onBeat, position] { onBeat(position); });
  if (engine.playbackSettings().metronomeEnabled)
    engine.playClick(accent ? kAccentClickNote : kClickNote, secondsOf(kClickBeats), audioTime);
}

void PlaybackRun::end(double) {
  stop();
  if (callbacks.onEnd) notifier.queue(engine.audioTime(), callbacks.onEnd);
}

void PlaybackRun::stop() {
  if (stopped) return;
  stopped = true;
  engine.endRun(token);
  engine.transport().clear(beatEvent);
  engine.transport().clear(stepEvent);
  // Release tails can ring for up to 2 s; the fade cuts them.
  const double now = engine.now();
  engine.releaseChordVoice(now);
  engine.rampChordVoiceLevel(kSilencedLevelDb, kStopFadeSeconds, now);
  heldNotes.clear();
  engine.stopTransportLater(token);
  engine.restoreChordVoiceLevelLater(token);
}

void startPlayback(SoundEngine& engine, DisplayNotifier& notifier, Progression progression,
                   double bpm, PlaybackOptions options, PlaybackCallbacks callbacks,
                   std::function<void(std::shared_ptr<PlaybackRun>)> started) {
  auto run = std::make_shared<PlaybackRun>(engine, notifier, std::move(progression), bpm,
                                           std::move(options), std::move(callbacks));
  engine.ensureAudioStarted([run, started = std::move(started)] {
    run->begin();
    if (started) started(run);
  });
}

}  // namespace zandiro
