/*
 * Captures a progression as a playback script on the interface thread, starts it on the engine,
 * and passes the engine's reports back to the caller's callbacks. startPlayback waits for audio to
 * start, then calls begin, which stamps the script with the current audio time and hands it over.
 * Reports return through heard, which marks an End as stopped and passes each report to
 * deliverReport.
 */
#include "audio/playback_run.h"

#include <utility>

namespace zandiro {

ArpSettings arpSettingsOf(const PlaybackSettings& settings) {
  return {settings.arpMode, settings.arpRate, settings.arpTriplet, settings.arpDotted,
          settings.arpRetrigger};
}

PlaybackRun::PlaybackRun(SoundEngine& engine, DisplayNotifier& notifier,
                         const Progression& progression, double bpm, const PlaybackOptions& options,
                         PlaybackCallbacks callbacks)
    : engine(engine), notifier(notifier), callbacks(std::move(callbacks)) {
  for (const Chord& chord : progression)
    script.chordNotes.push_back(notesOf(chord, options.userVoicings));
  script.spans = chordSpans(progression);
  script.bpm = bpm;
  script.loop = options.loop;
  // With no loopEnd, the range ends where the last chord span ends; an empty progression gives the
  // range 0 to 0.
  script.range = {options.loopStart.value_or(0),
                  options.loopEnd.value_or(script.spans.empty() ? 0 : script.spans.back().end)};
  // The schedule options start from kPlaybackSchedule, and only loop is overridden from the run's
  // options.
  script.options = kPlaybackSchedule;
  script.options.loop = options.loop;
}

void PlaybackRun::begin() {
  // The callback holds a weak pointer, so reports arriving after the run is destroyed are dropped
  // instead of keeping it alive.
  auto self = std::weak_ptr<PlaybackRun>(shared_from_this());
  startTime = engine.now();
  script.startSeconds = startTime;
  // The script is moved out here, so begin must run only once.
  token = engine.startRun(std::move(script), [self](const PlaybackReport& report) {
    if (auto run = self.lock()) run->heard(report);
  });
}

void PlaybackRun::heard(const PlaybackReport& report) {
  // Marking an End as stopped makes a later stop() skip stopRun for a run that already finished.
  if (report.kind == PlaybackReport::Kind::End) stopped = true;
  deliverReport(report, notifier, callbacks);
}

void deliverReport(const PlaybackReport& report, DisplayNotifier& notifier,
                   const PlaybackCallbacks& callbacks) {
  const double at = report.audioTime;
  const int chord = report.chord;
  switch (report.kind) {
    case PlaybackReport::Kind::ChordChange:
      if (callbacks.onChordChange)
        notifier.queue(at,
                       [onChordChange = callbacks.onChordChange, chord] { onChordChange(chord); });
      if (callbacks.chordScheduled) callbacks.chordScheduled(chord, at);
      break;
    case PlaybackReport::Kind::Step:
      if (callbacks.onStep)
        notifier.queue(
            at, [onStep = callbacks.onStep, chord, beats = report.beats] { onStep(chord, beats); });
      break;
    case PlaybackReport::Kind::Beat:
      if (callbacks.onBeat)
        notifier.queue(at, [onBeat = callbacks.onBeat, beat = report.beats] { onBeat(beat); });
      break;
    case PlaybackReport::Kind::End:
      if (callbacks.onEnd) notifier.queue(at, callbacks.onEnd);
      break;
  }
}

void PlaybackRun::stop() {
  // Repeated stops, or a stop after End, do nothing.
  if (stopped) return;
  stopped = true;
  engine.stopRun(token);
}

void startPlayback(SoundEngine& engine, DisplayNotifier& notifier, Progression progression,
                   double bpm, PlaybackOptions options, PlaybackCallbacks callbacks,
                   std::function<void(std::shared_ptr<PlaybackRun>)> started) {
  // make_shared is needed because begin calls shared_from_this.
  auto run = std::make_shared<PlaybackRun>(engine, notifier, progression, bpm, options,
                                           std::move(callbacks));
  // The lambda's copy of `run` keeps it alive until the engine has started.
  engine.ensureAudioStarted([run, started = std::move(started)] {
    run->begin();
    if (started) started(run);
  });
}

}  // namespace zandiro
