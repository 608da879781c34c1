/*
 * Runs the synthesizer from the interface thread. It starts the output once and learns the device
 * and sample rate. It then posts timed events, converting seconds to samples at that rate, for
 * master level, synth settings, notes and runs. Posting is suppressed before start and while
 * output switches are pending. A repeating timer on the interface loop pulls playback reports from
 * the scheduler. It routes each report to the host-run listener or, filtered by run token, to the
 * current run's listener.
 */
#include "audio/sound_engine.h"

#include <cmath>
#include <utility>

#include "audio/synth_patch.h"

namespace zandiro {

namespace {

constexpr double kMasterVolumeRampSeconds = 0.05;

}  // namespace

std::string unavailableOutputStatus(const std::string& deviceLine) {
  return "⚠️ Audio output " + deviceLine + " is not available; using the system default";
}

SoundEngine::SoundEngine(AudioOutput& output, InterfaceLoop& loop,
                         std::function<void(const std::string&)> showStatus)
    : output(output), loop(loop), showStatus(std::move(showStatus)) {}

// Cancels the repeating report timer, so its task cannot call into a destroyed engine.
SoundEngine::~SoundEngine() { loop.cancel(collectTimer); }

void SoundEngine::ensureAudioStarted(std::function<void()> then) {
  if (started) {
    then();
    return;
  }
  // Every request queues; only the first calls `output.start`, and `finishStart` runs them all.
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
  started = true;
  learnOutput(outcome);
  collectReportsNowAndLater();
  // Moved out before running, so a callback that queues again cannot change the vector being
  // iterated; the clear leaves the member in a known empty state.
  auto waiting = std::move(waitingForStart);
  waitingForStart.clear();
  for (auto& then : waiting) then();
}

void SoundEngine::learnOutput(const AudioOutputStart& outcome) {
  deviceFound = outcome.hasDevice;
  // This rate drives every later `sampleAt`.
  rate = outcome.sampleRate;
  if (showStatus) {
    if (!outcome.unavailableChoice.empty())
      showStatus(unavailableOutputStatus(outcome.unavailableChoice));
    else if (!deviceFound)
      showStatus(std::string(kNoAudioDeviceStatus));
  }
  applyLevelAndSynthSettings();
}

void SoundEngine::applyLevelAndSynthSettings() {
  // Seconds is left at 0, so the level is set with no ramp, at the current clock.
  post(levelEvent(SynthEvent::Kind::RampMasterLevel, sampleAt(audioTime()), masterVolumeDb));
  // A fresh renderer starts from its own defaults: everything is applied again.
  appliedSynthTime = -1;
  appliedSynthTone = -1;
  applySynthSettings(settings);
}

void SoundEngine::beginOutputSwitch() { ++switchesPending; }

void SoundEngine::finishOutputSwitch(const AudioOutputStart& outcome) {
  if (switchesPending > 0) --switchesPending;
  // Only the last outcome of overlapping switches is learned. Example: two begins, then the first
  // finish leaves 1 and does nothing; the second leaves 0 and learns the outcome.
  if (switchesPending == 0) learnOutput(outcome);
}

void SoundEngine::collectReportsNowAndLater() {
  collectReports();
  // Reschedules itself every `kReportCollectSeconds` (0.01 s); `collectTimer` holds the latest id
  // for the destructor to cancel.
  collectTimer = loop.callAfter(kReportCollectSeconds, [this] { collectReportsNowAndLater(); });
}

void SoundEngine::collectReports() {
  // Copied out first: a listener may start or stop a run.
  collected.clear();
  output.scheduler().takeReports(
      [this](const PlaybackReport& report) { collected.push_back(report); });
  for (const PlaybackReport& report : collected) {
    if (report.token == kHostRunToken) {
      if (hostRunListener) {
        // The listener is copied, so one that replaces itself is not destroyed while it runs.
        RunListener listener = hostRunListener;
        listener(report);
      }
      continue;
    }
    // Reports from a run that was stopped or replaced are dropped here.
    if (!runToken || report.token != *runToken) continue;  // a run since let go
    // The token is cleared before the listener runs, so `currentRun` is already empty inside it
    // for an End report.
    if (report.kind == PlaybackReport::Kind::End) runToken.reset();
    if (runListener) {
      RunListener listener = runListener;
      listener(report);
    }
  }
}

void SoundEngine::setPlaybackSettings(const PlaybackSettings& next) {
  settings = next;
  output.scheduler().setLiveSettings({{settings.arpMode, settings.arpRate, settings.arpTriplet,
                                       settings.arpDotted, settings.arpRetrigger},
                                      settings.metronomeEnabled});
  applySynthSettings(settings);
}

void SoundEngine::applySynthSettings(const PlaybackSettings& next) {
  // Before start, the settings stay in `settings`, and `learnOutput` applies them later.
  if (!started) return;
  if (next.synthTime == appliedSynthTime && next.synthTone == appliedSynthTone) return;
  appliedSynthTime = next.synthTime;
  appliedSynthTone = next.synthTone;
  // Placed at `now()`, the clock plus the look-ahead, whereas level changes use the bare clock.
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

void SoundEngine::restoreChordVoiceLevel() {
  post(levelEvent(SynthEvent::Kind::SetChordLevel, sampleAt(audioTime()), kChordVoiceLevelDb));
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

RunToken SoundEngine::startRun(PlaybackScript script, RunListener listener) {
  script.token = ++lastRunToken;
  const RunToken run = script.token;
  runToken = run;
  runListener = std::move(listener);
  // If the scheduler refuses, the token is still returned, but `currentRun` stays empty and no
  // listener is kept.
  if (!output.scheduler().start(std::make_unique<const PlaybackScript>(std::move(script)))) {
    runToken.reset();  // the clock has not moved for a long while; nothing will play
    runListener = nullptr;
  }
  return run;
}

void SoundEngine::stopRun(RunToken run) {
  output.scheduler().stop(run, now());
  if (runToken == run) {
    runToken.reset();
    runListener = nullptr;
  }
}

void SoundEngine::post(const SynthEvent& event) {
  // Events are dropped, not queued, when the engine is not started or while a switch is pending.
  if (started && switchesPending == 0) output.post(event);
}

// Example: 1.5 s at 48000 Hz is sample 72000.
std::int64_t SoundEngine::sampleAt(double seconds) const { return std::llround(seconds * rate); }

std::uint32_t SoundEngine::nextTag() {
  // 0 means "any voice of the note"; the scheduler's tags start above ours.
  if (++lastTag >= kFirstScheduledTag) lastTag = 1;
  return lastTag;
}

}  // namespace zandiro
