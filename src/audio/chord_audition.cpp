#include "audio/chord_audition.h"

#include <span>
#include <utility>

namespace zandiro {

namespace {

// The step timer wakes this often and schedules this far ahead.
constexpr double kStepTimerSeconds = 0.025;
constexpr double kStepLookAheadSeconds = 0.1;
constexpr double kStepGate = 0.9;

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
    if (!alive.expired() && request == generation) begin(std::move(requested));
  });
}

void ChordAudition::begin(std::vector<int> requested) {
  engine.restoreChordVoiceLevel();
  cancelStepTimer();
  const PlaybackSettings& settings = engine.playbackSettings();
  if (settings.arpMode == ArpMode::Off) {
    engine.startNotes(requested, engine.now());
    return;
  }
  mode = settings.arpMode;
  notes = std::move(requested);
  order = arpOrder(notes, mode);
  stepSeconds = stepLengthBeats(settings.arpRate, settings.arpTriplet, settings.arpDotted) * 60 /
                settings.bpm;
  nextStepTime = engine.now();
  counter = 0;
  step();
}

void ChordAudition::step() {
  while (nextStepTime < engine.now() + kStepLookAheadSeconds) {
    const double length = kStepGate * stepSeconds;
    if (mode == ArpMode::Stack) {
      engine.playNotes(notes, length, nextStepTime);
    } else if (!order.empty()) {
      const int note = order[static_cast<size_t>(counter) % order.size()];
      engine.playNotes(std::span(&note, 1), length, nextStepTime);
    }
    nextStepTime += stepSeconds;
    ++counter;
  }
  stepTimer = engine.interfaceLoop().callAfter(kStepTimerSeconds, [this] { step(); });
}

void ChordAudition::stopAudition() {
  ++generation;
  cancelStepTimer();
  if (engine.isStarted()) engine.releaseChordVoice(engine.now());
}

void ChordAudition::cancelStepTimer() {
  engine.interfaceLoop().cancel(stepTimer);
  stepTimer = 0;
}

}  // namespace zandiro
