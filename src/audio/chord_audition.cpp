/*
 * Sounds a held chord through the sound engine until it is released. A request first waits for the
 * engine to start. It then builds a one-chord endless schedule from the settings of that moment.
 * From there it steps on the interface loop's timer, scheduling notes ahead of the audio clock. A
 * block chord is started once and needs no timer. Stopping bumps the generation, cancels the timer
 * and releases the chord voice.
 */
#include "audio/chord_audition.h"

#include <span>
#include <utility>

#include "audio/playback_run.h"

namespace zandiro {

namespace {

// The step timer wakes this often and schedules this far ahead.
constexpr double kStepTimerSeconds = 0.025;
// The look-ahead is four timer periods, so a late wake still finds the next steps already
// scheduled.
constexpr double kStepLookAheadSeconds = 0.1;

}  // namespace

ChordAudition::ChordAudition(SoundEngine& engine) : engine(engine) {}

ChordAudition::~ChordAudition() { cancelStepTimer(); }

void ChordAudition::auditionNotes(std::vector<int> requested) {
  if (requested.empty()) {
    stopAudition();
    return;
  }
  const std::uint64_t request = ++generation;
  engine.ensureAudioStarted([this, request, requested = std::move(requested),
                             alive = std::weak_ptr<bool>(alive)]() mutable {
    // An expired weak pointer means this audition was destroyed while waiting. A changed
    // generation means a stop or a newer request came first.
    if (!alive.expired() && request == generation) begin(std::move(requested));
  });
}

void ChordAudition::begin(std::vector<int> requested) {
  engine.restoreChordVoiceLevel();
  cancelStepTimer();
  const PlaybackSettings& settings = engine.playbackSettings();
  notes = std::move(requested);
  schedule.emplace(std::span(&kEndlessChord, 1), kEndlessRange, arpSettingsOf(settings),
                   kAuditionSchedule);
  // For example, a step of 0.25 beats at 120 bpm lasts 0.25 × 60 / 120 = 0.125 seconds.
  stepSeconds = schedule->stepBeats() * 60 / settings.bpm;
  nextStepTime = engine.now();
  step();
}

void ChordAudition::step() {
  // With 0.125-second steps, each wake schedules every step starting within the next 0.1 seconds,
  // which is usually one.
  while (nextStepTime < engine.now() + kStepLookAheadSeconds) {
    const StepSound sound =
        stepSound(*schedule->next(), notes, schedule->arp().mode, kAuditionSchedule);
    if (sound.held) {
      // A block chord sounds until it is released: nothing to step.
      engine.startNotes(sound.notes, nextStepTime);
      return;
    }
    if (!sound.notes.empty()) engine.playNotes(sound.notes, sound.gate * stepSeconds, nextStepTime);
    nextStepTime += stepSeconds;
  }
  // The timer is re-armed each pass, so cancelling it ends the arpeggio.
  stepTimer = engine.interfaceLoop().callAfter(kStepTimerSeconds, [this] { step(); });
}

void ChordAudition::stopAudition() {
  ++generation;
  cancelStepTimer();
  // Before the engine has started there is nothing to release.
  if (engine.isStarted()) engine.releaseChordVoice(engine.now());
}

void ChordAudition::cancelStepTimer() {
  engine.interfaceLoop().cancel(stepTimer);
  stepTimer = 0;
}

}  // namespace zandiro
