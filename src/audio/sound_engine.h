#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/audio_output.h"
#include "audio/playback_scheduler.h"
#include "loop/interface_loop.h"
#include "state/workbench_state.h"

namespace zandiro {

// How often the interface thread collects what the playback scheduler reports.
inline constexpr double kReportCollectSeconds = 0.01;

inline constexpr std::string_view kNoAudioDeviceStatus = "⚠️ No audio output device";

// The status when the chosen output device is gone and the default plays instead.
std::string unavailableOutputStatus(const std::string& deviceLine);

// The one synthesizer of the application, as the interface thread sees it:
// a lazy start, the playback settings copy, master volume, voice primitives
// at absolute audio-clock times, and playback runs, which the output's
// scheduler plays on the audio clock. This class only posts timed events and
// scripts to the output, and hands the runs' reports back.
class SoundEngine {
 public:
  using RunListener = std::function<void(const PlaybackReport&)>;

  // `showStatus` receives the status override for a missing output device.
  SoundEngine(AudioOutput& output, InterfaceLoop& loop,
              std::function<void(const std::string&)> showStatus = {});
  ~SoundEngine();
  SoundEngine(const SoundEngine&) = delete;
  SoundEngine& operator=(const SoundEngine&) = delete;

  // Runs `then` once the engine is usable: at once when it is, else after the
  // one start-up, however many requests wait for it.
  void ensureAudioStarted(std::function<void()> then);
  bool isStarted() const { return started; }
  // Whether the output was asked to start (it may still be starting).
  bool isStartRequested() const { return starting; }
  bool hasDevice() const { return deviceFound; }
  double sampleRate() const { return rate; }

  void setPlaybackSettings(const PlaybackSettings& settings);
  const PlaybackSettings& playbackSettings() const { return settings; }
  // "Envelope" and "Tone" onto the chord voice and the filter, when started
  // and when either differs from what was applied last.
  void applySynthSettings(const PlaybackSettings& settings);

  // Remembered before start; ramps over 0.05 s once started.
  void setMasterVolume(double decibels);
  double masterVolume() const { return masterVolumeDb; }

  // The chord voice back to its level at once, dropping scheduled level changes.
  void restoreChordVoiceLevel();

  // The audio clock in seconds, and "now": the clock plus the look-ahead.
  double audioTime() const;
  double now() const { return audioTime() + kLookAheadSeconds; }

  // Voice primitives, at absolute audio-clock times.
  void startNotes(std::span<const int> notes, double at);
  void releaseNotes(std::span<const int> notes, double at);
  void playNotes(std::span<const int> notes, double duration, double at);
  void releaseChordVoice(double at);

  // Plays `script` from its start time (its token is filled in here); its
  // reports go to `listener` until it ends or another run starts. Once started only.
  RunToken startRun(PlaybackScript script, RunListener listener);
  // Lets the run go now: released and faded out.
  void stopRun(RunToken run);
  // The run playing, until it is stopped or its end is reported.
  std::optional<RunToken> currentRun() const { return runToken; }
  // Hands the reports waiting to the run's listener; also done on a timer.
  void collectReports();
  // Where the reports of what a plugin host's transport plays go.
  void setHostRunListener(RunListener listener) { hostRunListener = std::move(listener); }

  // Around a switch of the output's device (playback and audition stopped
  // first): nothing is posted from the first call until the outcome of the
  // last switch is in. The outcome brings the new rate; a device that starts
  // afresh gets the master volume and the synth settings again.
  void beginOutputSwitch();
  void finishOutputSwitch(const AudioOutputStart& outcome);
  bool isSwitchingOutput() const { return switchesPending > 0; }

  InterfaceLoop& interfaceLoop() { return loop; }

 private:
  void finishStart(const AudioOutputStart& outcome);
  void learnOutput(const AudioOutputStart& outcome);
  void applyLevelAndSynthSettings();
  void collectReportsNowAndLater();
  void post(const SynthEvent& event);
  std::int64_t sampleAt(double seconds) const;
  std::uint32_t nextTag();

  AudioOutput& output;
  InterfaceLoop& loop;
  std::function<void(const std::string&)> showStatus;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  bool starting = false;
  bool started = false;
  bool deviceFound = false;
  int switchesPending = 0;
  double rate = 48000;
  std::vector<std::function<void()>> waitingForStart;

  PlaybackSettings settings;
  double appliedSynthTime = -1;
  double appliedSynthTone = -1;
  double masterVolumeDb = 0;

  InterfaceLoop::TimerId collectTimer = 0;
  std::optional<RunToken> runToken;
  RunToken lastRunToken = 0;
  RunListener runListener;
  RunListener hostRunListener;
  std::vector<PlaybackReport> collected;
  std::uint32_t lastTag = 0;
};

}  // namespace zandiro
