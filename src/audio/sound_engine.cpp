#include "audio/sound_engine.h"

#include <cmath>
#include <utility>

#include "audio/synth_patch.h"

namespace zandiro {

namespace {

constexpr double kMasterVolumeRampSeconds = 0.05;

}  // namespace

SoundEngine::SoundEngine(AudioOutput& output, InterfaceLoop& loop,
                         std::function<void(const std::string&)> showStatus)
    : output(output), loop(loop), showStatus(std::move(showStatus)) {}

SoundEngine::~SoundEngine() {
  loop.cancel(levelRestoreTimer);
  loop.cancel(transportStopTimer);
  loop.cancel(schedulerTimer);
}

void SoundEngine::ensureAudioStarted(std::function<void()> then) {
  if (started) {
    then();
    return;
  }
  waitingForStart.push_back(std::move(then));
  if (starting) return;
  starting = true;
  // The output may answer from its own thread; the rest of start-up belongs
  // on the interface thread.
  output.start(
      [this, &interfaceLoop = loop, alive = std::weak_ptr<bool>(alive)](AudioOutputStart outcome) {
        interfaceLoop.post([this, alive, outcome] {
          if (!alive.expired()) finishStart(outcome);
        });
      });
}

void SoundEngine::finishStart(const AudioOutputStart& outcome) {
  deviceFound = outcome.hasDevice;
  rate = outcome.sampleRate;
  started = true;
  if (!deviceFound && showStatus) showStatus(std::string(kNoAudioDeviceStatus));
  post(levelEvent(SynthEvent::Kind::RampMasterLevel, sampleAt(audioTime()), masterVolumeDb));
  applySynthSettings(settings);
  tickScheduler();
  auto waiting = std::move(waitingForStart);
  waitingForStart.clear();
  for (auto& then : waiting) then();
}

void SoundEngine::tickScheduler() {
  runTransport.dispatchUntil(audioTime() + kLookAheadSeconds);
  schedulerTimer = loop.callAfter(kSchedulerWakeSeconds, [this] { tickScheduler(); });
}

void SoundEngine::setPlaybackSettings(const PlaybackSettings& next) {
  settings = next;
  applySynthSettings(settings);
}

void SoundEngine::applySynthSettings(const PlaybackSettings& next) {
  if (!started) return;
  if (next.synthTime == appliedSynthTime && next.synthTone == appliedSynthTone) return;
  appliedSynthTime = next.synthTime;
  appliedSynthTone = next.synthTone;
  const std::int64_t at = sampleAt(now());
  post(envelopeEvent(at, envelopeForSynthTime(next.synthTime)));
  post(toneEvent(at, toneForSynthTone(next.synthTone)));
}

void SoundEngine::setMasterVolume(double decibels) {
  masterVolumeDb = decibels;
  if (started)
    post(levelEvent(SynthEvent::Kind::RampMasterLevel, sampleAt(audioTime()), decibels,
                    kMasterVolumeRampSeconds));
}

void SoundEngine::releaseAllVoices() {
  releaseChordVoice(now());
  post(releaseAllEvent(sampleAt(now()), VoiceGroup::Click));
}

void SoundEngine::restoreChordVoiceLevel() {
  loop.cancel(levelRestoreTimer);
  levelRestoreTimer = 0;
  post(levelEvent(SynthEvent::Kind::SetChordLevel, sampleAt(audioTime()), kChordVoiceLevelDb));
}

void SoundEngine::restoreChordVoiceLevelLater(RunToken stoppedRun) {
  loop.cancel(levelRestoreTimer);
  levelRestoreTimer = loop.callAfter(kLevelRestoreDelaySeconds, [this, stoppedRun] {
    levelRestoreTimer = 0;
    if (noNewerRunThan(stoppedRun))
      post(levelEvent(SynthEvent::Kind::SetChordLevel, sampleAt(audioTime()), kChordVoiceLevelDb));
  });
}

void SoundEngine::stopTransportLater(RunToken stoppedRun) {
  loop.cancel(transportStopTimer);
  transportStopTimer = loop.callAfter(kTransportStopDelaySeconds, [this, stoppedRun] {
    transportStopTimer = 0;
    if (noNewerRunThan(stoppedRun)) {
      runTransport.stop();
      runTransport.cancelAll();
    }
  });
}

double SoundEngine::audioTime() const { return started ? output.clockSeconds() : 0; }

void SoundEngine::startNotes(std::span<const int> notes, double at) {
  for (int note : notes) post(noteOnEvent(sampleAt(at), VoiceGroup::Chord, note));
}

void SoundEngine::releaseNotes(std::span<const int> notes, double at) {
  for (int note : notes) post(noteOffEvent(sampleAt(at), VoiceGroup::Chord, note));
}

void SoundEngine::playNotes(std::span<const int> notes, double duration, double at) {
  // Each note is paired with its own release, so it cannot cut short the
  // same note started elsewhere.
  for (int note : notes) {
    const std::uint32_t tag = nextTag();
    post(noteOnEvent(sampleAt(at), VoiceGroup::Chord, note, tag));
    post(noteOffEvent(sampleAt(at + duration), VoiceGroup::Chord, note, tag));
  }
}

void SoundEngine::releaseChordVoice(double at) {
  post(releaseAllEvent(sampleAt(at), VoiceGroup::Chord));
}

void SoundEngine::rampChordVoiceLevel(double decibels, double duration, double at) {
  post(levelEvent(SynthEvent::Kind::RampChordLevel, sampleAt(at), decibels, duration));
}

void SoundEngine::playClick(int note, double duration, double at) {
  const std::uint32_t tag = nextTag();
  post(noteOnEvent(sampleAt(at), VoiceGroup::Click, note, tag));
  post(noteOffEvent(sampleAt(at + duration), VoiceGroup::Click, note, tag));
}

RunToken SoundEngine::beginRun() {
  runToken = ++lastRunToken;
  return *runToken;
}

void SoundEngine::endRun(RunToken run) {
  if (runToken == run) runToken.reset();
}

bool SoundEngine::noNewerRunThan(RunToken run) const { return !runToken || *runToken == run; }

void SoundEngine::post(const SynthEvent& event) {
  if (started) output.post(event);
}

std::int64_t SoundEngine::sampleAt(double seconds) const { return std::llround(seconds * rate); }

std::uint32_t SoundEngine::nextTag() {
  if (++lastTag == 0) ++lastTag;  // 0 means "any voice of the note"
  return lastTag;
}

}  // namespace zandiro
