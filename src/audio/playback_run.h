#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "audio/display_notifier.h"
#include "audio/sound_engine.h"
#include "audio/transport.h"
#include "engine/arpeggio.h"
#include "engine/chord_notes.h"
#include "engine/note_schedule.h"

namespace zandiro {

// A run's range and looping; without a range the whole progression plays.
struct PlaybackOptions {
  bool loop = false;
  std::optional<double> loopStart;  // beats
  std::optional<double> loopEnd;
};

// What a run reports. The first four wait in the display notifier until the
// frame at which their sound is heard. chordScheduled comes straight from the
// scheduler with the chord's audio-clock time, for output that must keep time
// with no window on screen (MIDI out).
struct PlaybackCallbacks {
  std::function<void(int chordIndex)> onChordChange;
  std::function<void()> onEnd;
  std::function<void(int chordIndex, double beatsIntoChord)> onStep;
  std::function<void(double beat)> onBeat;
  std::function<void(int chordIndex, double audioTime)> chordScheduled;
};

ArpSettings arpSettingsOf(const PlaybackSettings& settings);

// One playback run: a step scheduler walking the captured progression in
// arpeggiator steps (the note schedule) on the transport, a beat event for the metronome, and the
// stop with its fade-out. Edits made after the start never reach it; the
// arpeggiator settings and the metronome switch are read live.
class PlaybackRun : public std::enable_shared_from_this<PlaybackRun> {
 public:
  PlaybackRun(SoundEngine& engine, DisplayNotifier& notifier, Progression progression, double bpm,
              PlaybackOptions options, PlaybackCallbacks callbacks);

  // Stops the run: its voices are released and faded out, and its transport
  // is stopped a moment later unless a newer run has taken over.
  void stop();
  bool isStopped() const { return stopped; }

  // Takes over the transport and places the first step and the beat. Called
  // by startPlayback once the engine has started.
  void begin();

 private:
  void step(double audioTime);
  void beat(double audioTime);
  void end(double audioTime);
  void sound(double audioTime, const NoteStep& step, double stepSeconds);
  double secondsOf(double beats) const { return 60 / bpm * beats; }

  SoundEngine& engine;
  DisplayNotifier& notifier;
  const Progression progression;
  std::vector<std::vector<int>> chordNotes;
  std::vector<ChordSpan> spans;
  const double bpm;
  const bool loop;
  double rangeStart = 0;  // d
  double rangeEnd = 0;    // f
  PlaybackCallbacks callbacks;

  const ScheduleOptions scheduleOptions;

  RunToken token = 0;
  std::optional<NoteSchedule> schedule;  // from begin()
  std::optional<int> heldChord;          // the block chord sounding, Off mode only
  double nextStepTime = 0;               // k, run seconds
  long beatCount = 0;                    // b
  bool endPlaced = false;
  bool stopped = false;
  Transport::EventId stepEvent = 0;
  Transport::EventId beatEvent = 0;
};

// Starts a run once the engine has started and hands it to `started`.
void startPlayback(SoundEngine& engine, DisplayNotifier& notifier, Progression progression,
                   double bpm, PlaybackOptions options, PlaybackCallbacks callbacks,
                   std::function<void(std::shared_ptr<PlaybackRun>)> started);

}  // namespace zandiro
