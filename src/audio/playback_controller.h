#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "audio/display_notifier.h"
#include "audio/playback_run.h"
#include "audio/sound_engine.h"
#include "engine/chord_notes.h"
#include "state/workbench_state.h"

namespace zandiro {

// How a run's chords reach MIDI output. Each chord is handed over by the
// scheduler with its audio-clock time as soon as it is scheduled, not on a
// display frame, so an external synthesizer keeps receiving chords while the
// window is hidden.
struct MidiChordOutput {
  // At Play: the port, channel and tempo that serve the whole run.
  std::function<void(const WorkbenchState& state)> runStarted;
  // A new chord (the first one too) and when it sounds on the audio clock.
  std::function<void(const Chord& chord, double audioTime)> chordScheduled;
  // Stop or the natural end of a run, with the state as it is now.
  std::function<void(const WorkbenchState& state)> stopped;
};

// Play, Stop and what the transport display shows. One instance serves the
// main window; everything runs on the interface thread. Inside a plugin the
// display also follows what the host's transport plays, while no run started
// by Play is playing.
class PlaybackController {
 public:
  using StateReader = std::function<const WorkbenchState&()>;

  PlaybackController(SoundEngine& engine, DisplayNotifier& notifier, StateReader readState,
                     MidiChordOutput midi = {});
  ~PlaybackController();
  PlaybackController(const PlaybackController&) = delete;
  PlaybackController& operator=(const PlaybackController&) = delete;

  // Plays the progression, tempo and loop range as they are now; an empty
  // progression does nothing.
  void play();
  void stop();
  void toggle();

  bool isPlaying() const { return playing; }
  // The host's transport rolls and its chords show.
  bool isFollowingHost() const { return following; }
  std::optional<int> playingIndex() const { return index; }
  double playingStep() const { return step; }
  bool metronomeBlink() const { return blink; }

  // Called after any of the four above may have changed.
  void setOnChange(std::function<void()> listener) { onChange = std::move(listener); }

 private:
  PlaybackCallbacks callbacksFor(std::uint64_t runGeneration, const Progression& progression);
  PlaybackCallbacks hostCallbacks();
  void flashBeat();
  void finish();
  void stopMidiOutput();
  void clearDisplay();
  void changed();

  SoundEngine& engine;
  DisplayNotifier& notifier;
  StateReader readState;
  MidiChordOutput midi;
  std::function<void()> onChange;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // What the host's transport plays shows through these.
  PlaybackCallbacks hostRun = hostCallbacks();

  bool playing = false;
  bool following = false;
  std::optional<int> index;
  double step = 0;
  bool blink = false;
  std::uint64_t generation = 0;
  std::shared_ptr<PlaybackRun> run;
  InterfaceLoop::TimerId blinkTimer = 0;
};

}  // namespace zandiro
