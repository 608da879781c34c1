#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "audio/display_notifier.h"
#include "audio/playback_script.h"
#include "audio/sound_engine.h"
#include "engine/arpeggio.h"
#include "engine/chord_notes.h"

namespace zandiro {

// A run's range and looping; without a range the whole progression plays.
struct PlaybackOptions {
  bool loop = false;
  std::optional<double> loopStart;  // beats
  std::optional<double> loopEnd;
  UserVoicings userVoicings;  // what the chords' voicing names may name
};

// What a run reports. The first four wait in the display notifier until the
// frame at which their sound is heard. chordScheduled comes as soon as the
// interface thread hears of the chord, with its audio-clock time, for output
// that must keep time with no window on screen (MIDI out).
struct PlaybackCallbacks {
  std::function<void(int chordIndex)> onChordChange;
  std::function<void()> onEnd;
  std::function<void(int chordIndex, double beatsIntoChord)> onStep;
  std::function<void(double beat)> onBeat;
  std::function<void(int chordIndex, double audioTime)> chordScheduled;
};

ArpSettings arpSettingsOf(const PlaybackSettings& settings);

// Hands one report of a run to `callbacks`: what the display shows through
// the notifier, at the frame its sound is heard; chordScheduled at once.
void deliverReport(const PlaybackReport& report, DisplayNotifier& notifier,
                   const PlaybackCallbacks& callbacks);

// One playback run as the interface thread holds it: the progression captured
// at Play as a script for the audio clock's scheduler, which walks it in
// arpeggiator steps with a beat for the metronome, and the reports that come
// back. Edits made after the start never reach it; the arpeggiator settings
// and the metronome switch are read live.
class PlaybackRun : public std::enable_shared_from_this<PlaybackRun> {
 public:
  PlaybackRun(SoundEngine& engine, DisplayNotifier& notifier, const Progression& progression,
              double bpm, const PlaybackOptions& options, PlaybackCallbacks callbacks);

  // Stops the run: its voices are released and faded out.
  void stop();
  bool isStopped() const { return stopped; }

  // Hands the script to the scheduler. Called by startPlayback once the
  // engine has started.
  void begin();
  // Run time 0 on the audio clock; the first step and beat come 0.06 s later.
  double startAudioTime() const { return startTime; }

 private:
  void heard(const PlaybackReport& report);

  SoundEngine& engine;
  DisplayNotifier& notifier;
  PlaybackScript script;  // handed over at begin()
  PlaybackCallbacks callbacks;
  RunToken token = 0;
  double startTime = 0;
  bool stopped = false;
};

// Starts a run once the engine has started and hands it to `started`.
void startPlayback(SoundEngine& engine, DisplayNotifier& notifier, Progression progression,
                   double bpm, PlaybackOptions options, PlaybackCallbacks callbacks,
                   std::function<void(std::shared_ptr<PlaybackRun>)> started);

}  // namespace zandiro
