#include "audio/playback_run.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/pitch.h"

namespace zandiro {

namespace {

// The first step and the first beat come this long after the transport starts.
constexpr double kStartOffsetSeconds = 0.06;
constexpr double kStopFadeSeconds = 0.02;
constexpr int kAccentClickNote = 96;   // C7
constexpr int kClickNote = 84;         // C6
constexpr double kClickBeats = 0.125;  // a 32nd note

ScheduleOptions playbackSchedule(bool loop) {
  ScheduleOptions options = kPlaybackSchedule;
  options.loop = loop;
  return options;
}

}  // namespace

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
      callbacks(std::move(callbacks)),
      scheduleOptions(playbackSchedule(options.loop)) {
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

  schedule.emplace(spans, BeatRange{rangeStart, rangeEnd}, arpSettingsOf(engine.playbackSettings()),
                   scheduleOptions);
  heldChord.reset();

  auto self = shared_from_this();
  beatEvent = transport.scheduleRepeat(kStartOffsetSeconds, secondsOf(1),
                                       [self](double audioTime) { self->beat(audioTime); });
  nextStepTime = kStartOffsetSeconds;
  stepEvent =
      transport.scheduleOnce(nextStepTime, [self](double audioTime) { self->step(audioTime); });
  transport.start(engine.now());
}

void PlaybackRun::step(double audioTime) {
  const ArpSettings live = arpSettingsOf(engine.playbackSettings());
  if (live != schedule->arp()) {
    engine.releaseChordVoice(audioTime);
    heldChord.reset();
    schedule->setArp(live);
  }

  const std::optional<NoteStep> next = schedule->next();
  if (!next) {  // no chords at all
    end(audioTime);
    return;
  }
  const NoteStep& at = *next;
  const int chord = at.chord;
  if (at.chordChanged) {
    if (callbacks.onChordChange)
      notifier.queue(audioTime,
                     [onChordChange = callbacks.onChordChange, chord] { onChordChange(chord); });
    if (callbacks.chordScheduled) callbacks.chordScheduled(chord, audioTime);
  }
  if (callbacks.onStep)
    notifier.queue(audioTime, [onStep = callbacks.onStep, chord, beats = at.beatsIntoChord] {
      onStep(chord, beats);
    });

  const double stepSeconds = secondsOf(at.beats);
  sound(audioTime, at, stepSeconds);
  // Step times add up in seconds rather than being worked out from beats.
  nextStepTime += stepSeconds;

  auto self = shared_from_this();
  if (at.reachedEnd && !loop) {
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

void PlaybackRun::sound(double audioTime, const NoteStep& step, double stepSeconds) {
  const std::vector<int>& notes = chordNotes[static_cast<size_t>(step.chord)];
  const StepSound sound = stepSound(step, notes, schedule->arp().mode, scheduleOptions);
  if (sound.held) {
    // Block chords are held from one strike to the next; a rest is silence.
    if (heldChord) engine.releaseNotes(chordNotes[static_cast<size_t>(*heldChord)], audioTime);
    heldChord.reset();
    if (!sound.notes.empty()) {
      engine.startNotes(sound.notes, audioTime);
      heldChord = step.chord;
    }
  } else if (!sound.notes.empty()) {
    engine.playNotes(sound.notes, sound.gate * stepSeconds, audioTime);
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
  heldChord.reset();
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
