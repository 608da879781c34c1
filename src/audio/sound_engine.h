#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/audio_output.h"
#include "audio/transport.h"
#include "loop/interface_loop.h"
#include "state/workbench_state.h"

namespace zandiro {

// Sound is scheduled this far ahead of the audio clock; the scheduler wakes
// twice per look-ahead.
inline constexpr double kLookAheadSeconds = 0.02;
inline constexpr double kSchedulerWakeSeconds = 0.01;
// A stopped run's fade-out level; the transport stops after the fade and the
// level comes back once the faded voices are over.
inline constexpr double kSilencedLevelDb = -99;
inline constexpr double kTransportStopDelaySeconds = 0.02;
inline constexpr double kLevelRestoreDelaySeconds = 0.42;

inline constexpr std::string_view kNoAudioDeviceStatus = "⚠️ No audio output device";

// Which playback run owns the transport; a stopped run's late clean-up is
// skipped once a newer run holds the token.
using RunToken = std::uint64_t;

// The one synthesizer of the application, as the interface thread sees it:
// a lazy start, the playback settings copy, master volume, and voice
// primitives at absolute audio-clock times. The sound itself is made behind
// the AudioOutput; this class only posts timed events to it. Also owns the
// transport and the scheduler tick that drives it.
class SoundEngine {
 public:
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

  void releaseAllVoices();
  // The chord voice back to its level at once, dropping scheduled level changes.
  void restoreChordVoiceLevel();
  // After a run stops: restores the level later, unless a newer run holds the token.
  void restoreChordVoiceLevelLater(RunToken stoppedRun);
  // After a run stops: stops and clears the transport once its last events
  // are out, unless a newer run holds the token.
  void stopTransportLater(RunToken stoppedRun);

  // The audio clock in seconds, and "now": the clock plus the look-ahead.
  double audioTime() const;
  double now() const { return audioTime() + kLookAheadSeconds; }

  // Voice primitives, at absolute audio-clock times.
  void startNotes(std::span<const int> notes, double at);
  void releaseNotes(std::span<const int> notes, double at);
  void playNotes(std::span<const int> notes, double duration, double at);
  void releaseChordVoice(double at);
  void rampChordVoiceLevel(double decibels, double duration, double at);
  void playClick(int note, double duration, double at);

  // A fresh token that becomes the current one.
  RunToken beginRun();
  // Clears the current token when it is `run`'s.
  void endRun(RunToken run);
  // True while no run newer than `run` holds the token.
  bool noNewerRunThan(RunToken run) const;
  std::optional<RunToken> currentRun() const { return runToken; }

  Transport& transport() { return runTransport; }
  const Transport& transport() const { return runTransport; }
  InterfaceLoop& interfaceLoop() { return loop; }

 private:
  void finishStart(const AudioOutputStart& outcome);
  void tickScheduler();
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
  double rate = 48000;
  std::vector<std::function<void()>> waitingForStart;

  PlaybackSettings settings;
  double appliedSynthTime = -1;
  double appliedSynthTone = -1;
  double masterVolumeDb = 0;

  InterfaceLoop::TimerId levelRestoreTimer = 0;
  InterfaceLoop::TimerId transportStopTimer = 0;
  InterfaceLoop::TimerId schedulerTimer = 0;
  Transport runTransport;
  std::optional<RunToken> runToken;
  RunToken lastRunToken = 0;
  std::uint32_t lastTag = 0;
};

}  // namespace zandiro
