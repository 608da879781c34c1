/*
 * Drives Play and Stop and keeps what the transport display shows, all on the interface thread.
 * play bumps a generation counter and starts a run. That run's callbacks check the counter and a
 * weak copy of `alive`, so late notifications from a stopped or replaced run, or from a destroyed
 * controller, are dropped. The host's transport feeds a separate set of callbacks that shows only
 * while no Play run is playing. Each display change ends in changed(), which calls the onChange
 * listener.
 */
#include "audio/playback_controller.h"

#include <utility>

namespace zandiro {

namespace {

constexpr double kBlinkSeconds = 0.08;

double totalBeats(const Progression& progression) {
  double total = 0;
  for (const Chord& chord : progression) total += durationOf(chord);
  return total;
}

}  // namespace

PlaybackController::PlaybackController(SoundEngine& engine, DisplayNotifier& notifier,
                                       StateReader readState, MidiChordOutput midi)
    : engine(engine), notifier(notifier), readState(std::move(readState)), midi(std::move(midi)) {
  // The listener is copied for every report: it holds only `this`.
  engine.setHostRunListener(
      [this](const PlaybackReport& report) { deliverReport(report, this->notifier, hostRun); });
}

PlaybackController::~PlaybackController() {
  engine.setHostRunListener(nullptr);
  engine.interfaceLoop().cancel(blinkTimer);
  if (run) run->stop();
}

void PlaybackController::play() {
  const WorkbenchState& state = readState();
  if (state.progression.empty()) return;
  // The counter is bumped before the old run stops, so its queued callbacks already count as
  // stale.
  const std::uint64_t runGeneration = ++generation;
  if (run) {
    run->stop();
    run.reset();
  }
  playing = true;
  changed();
  if (midi.runStarted) midi.runStarted(state);

  PlaybackOptions options;
  options.loop = state.loop;
  options.userVoicings = state.userVoicings;
  // Without brackets the range is the whole progression: chords of 4 and 2 beats give [0, 6).
  if (state.loopBracketsEnabled) {
    options.loopStart = state.loopStart;
    options.loopEnd = state.loopEnd;
  } else {
    options.loopStart = 0;
    options.loopEnd = totalBeats(state.progression);
  }
  startPlayback(engine, notifier, state.progression, state.bpm, options,
                callbacksFor(runGeneration, state.progression),
                [this, runGeneration,
                 alive = std::weak_ptr<bool>(alive)](std::shared_ptr<PlaybackRun> started) {
                  // A stop or another play came in while the engine was starting.
                  if (alive.expired() || generation != runGeneration) {
                    started->stop();
                    return;
                  }
                  // Only the still-current run is kept; stop(), play() and the destructor stop it
                  // through `run`.
                  run = std::move(started);
                });
}

PlaybackCallbacks PlaybackController::callbacksFor(std::uint64_t runGeneration,
                                                   const Progression& progression) {
  // Notifications of a run that has since been stopped or replaced still sit
  // in the notifier; they must not light the display again.
  auto current = [this, runGeneration, alive = std::weak_ptr<bool>(alive)] {
    // The expiry is tested first, so `generation` is never read once the controller is gone.
    return !alive.expired() && generation == runGeneration;
  };
  PlaybackCallbacks callbacks;
  callbacks.onChordChange = [this, current](int chord) {
    if (!current()) return;
    index = chord;
    changed();
  };
  callbacks.onStep = [this, current](int, double beats) {
    if (!current()) return;
    step = beats;
    changed();
  };
  callbacks.onBeat = [this, current](double) {
    if (current()) flashBeat();
  };
  callbacks.onEnd = [this, current] {
    if (current()) finish();
  };
  // The progression is held by value, so the chord index maps to the chords this run started with
  // even if the state changes later.
  callbacks.chordScheduled = [this, current, progression](int chord, double audioTime) {
    if (current() && midi.chordScheduled) midi.chordScheduled(progression[chord], audioTime);
  };
  return callbacks;
}

PlaybackCallbacks PlaybackController::hostCallbacks() {
  // A run started by Play owns the display while it plays; the host's
  // transport overrules it at once and its end hands the display back.
  auto shown = [this, alive = std::weak_ptr<bool>(alive)] { return !alive.expired() && !playing; };
  PlaybackCallbacks callbacks;
  callbacks.onChordChange = [this, shown](int chord) {
    if (!shown()) return;
    // Only a chord change starts following; until one arrives, steps, beats and the end are
    // ignored.
    following = true;
    index = chord;
    changed();
  };
  callbacks.onStep = [this, shown](int, double beats) {
    if (!shown() || !following) return;
    step = beats;
    changed();
  };
  callbacks.onBeat = [this, shown](double) {
    if (shown() && following) flashBeat();
  };
  callbacks.onEnd = [this, shown] {
    if (!shown() || !following) return;
    following = false;
    clearDisplay();
  };
  return callbacks;
}

void PlaybackController::flashBeat() {
  blink = true;
  // Each beat restarts the timer, so the blink always lasts kBlinkSeconds from the latest beat.
  engine.interfaceLoop().cancel(blinkTimer);
  blinkTimer = engine.interfaceLoop().callAfter(kBlinkSeconds, [this] {
    blinkTimer = 0;
    blink = false;
    changed();
  });
  changed();
}

void PlaybackController::finish() {
  stopMidiOutput();
  run.reset();
  clearDisplay();
}

void PlaybackController::stop() {
  ++generation;
  if (run) {
    run->stop();
    run.reset();
  }
  stopMidiOutput();
  clearDisplay();
}

void PlaybackController::toggle() {
  if (playing)
    stop();
  else
    play();
}

void PlaybackController::stopMidiOutput() {
  if (midi.stopped) midi.stopped(readState());
}

void PlaybackController::clearDisplay() {
  playing = false;
  index.reset();
  step = 0;
  engine.interfaceLoop().cancel(blinkTimer);
  blinkTimer = 0;
  blink = false;
  changed();
}

void PlaybackController::changed() {
  if (onChange) onChange();
}

}  // namespace zandiro
