#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/arpeggio.h"
#include "model/chord.h"

namespace zandiro {

// Positions closer than this count as equal, so that accumulated rounding of
// triplet steps never skips or repeats a chord.
inline constexpr double kBeatTolerance = 0.001;

// Where a chord sits in beats: [start, end).
struct ChordSpan {
  double start = 0;
  double end = 0;
};
// The chords one after another from beat 0, each as long as durationOf says.
std::vector<ChordSpan> chordSpans(const Progression& progression);

struct BeatLocation {
  int chordIndex = 0;
  double beatsIntoChord = 0;
};
// The chord sounding at `beat` (a chord ending within kBeatTolerance of it
// has already passed); past the end, the last chord at 0.
BeatLocation locateBeat(std::span<const ChordSpan> spans, double beat);

// The beats a schedule covers: [start, end).
struct BeatRange {
  double start = 0;
  double end = 0;
};

// How steps are laid over the chords.
enum class StepGrid {
  // Each step starts where the last one ended, from the range start; with
  // retrigger a step that would cross a chord or range end is cut there.
  Running,
  // Each chord has its own grid of max(1, round(duration / step)) steps from
  // its start, never cut, so the last may run into the next chord; a step
  // plays when it starts in the range. A block chord fills its chord.
  ChordGrid,
  // The chord grid's steps walked as the running grid walks them, one after
  // another and round the range again with loop: each step lasts until the
  // next one starts and sounds for a whole step, the last of a chord too.
  LoopingChordGrid,
};

// What restarts the pattern: with retrigger every chord starts from the
// first note of its order; without it the pattern runs on across chords.
enum class RetriggerUse {
  Setting,  // the arpeggiator's switch decides
  Always,   // every chord restarts, whatever the switch
  Never,    // one pattern runs on, whatever the switch
};

struct ScheduleOptions {
  StepGrid grid = StepGrid::Running;
  RetriggerUse retrigger = RetriggerUse::Setting;
  // At the range end the walk goes back to its start (Running grid only).
  bool loop = false;
  // The share of its span a block chord sounds; none holds it until the next
  // block chord is struck.
  std::optional<double> blockGate;
  // The share of its step a struck step sounds.
  double stepGate = 0.9;
};

// The users. Live playback holds block chords from one strike to the
// next and cuts steps at chord ends under retrigger. The WAV render lays each
// chord's own grid and counts free-run steps from the start of the
// progression. The MIDI file lays the same grid over the whole progression,
// restarts the pattern on every chord and writes shorter notes; a plugin
// following its host sends the same notes. The audition is one endless chord
// whose pattern never restarts.
inline constexpr ScheduleOptions kPlaybackSchedule{.grid = StepGrid::Running,
                                                   .retrigger = RetriggerUse::Setting,
                                                   .loop = false,
                                                   .blockGate = std::nullopt,
                                                   .stepGate = 0.9};
inline constexpr ScheduleOptions kWavRenderSchedule{.grid = StepGrid::ChordGrid,
                                                    .retrigger = RetriggerUse::Setting,
                                                    .loop = false,
                                                    .blockGate = 0.98,
                                                    .stepGate = 0.9};
inline constexpr ScheduleOptions kMidiFileSchedule{.grid = StepGrid::ChordGrid,
                                                   .retrigger = RetriggerUse::Always,
                                                   .loop = false,
                                                   .blockGate = 0.98,
                                                   .stepGate = 0.82};
// A plugin following its host writes the MIDI file's notes to the host's
// track, so a recorded pass equals the exported file, round and round.
inline constexpr ScheduleOptions kHostFollowSchedule{.grid = StepGrid::LoopingChordGrid,
                                                     .retrigger = RetriggerUse::Always,
                                                     .loop = true,
                                                     .blockGate = kMidiFileSchedule.blockGate,
                                                     .stepGate = kMidiFileSchedule.stepGate};
inline constexpr ScheduleOptions kAuditionSchedule{.grid = StepGrid::Running,
                                                   .retrigger = RetriggerUse::Never,
                                                   .loop = false,
                                                   .blockGate = std::nullopt,
                                                   .stepGate = 0.9};

// The audition's one chord, and its range, that never end.
inline constexpr ChordSpan kEndlessChord{0, std::numeric_limits<double>::infinity()};
inline constexpr BeatRange kEndlessRange{0, std::numeric_limits<double>::infinity()};

// One step of a schedule.
struct NoteStep {
  int chord = 0;
  double startBeat = 0;  // from the start of the progression
  double beatsIntoChord = 0;
  double beats = 0;           // the step's length, after any cut
  double soundBeats = 0;      // what it sounds for, before the gate; `beats` but on a chord grid
  long patternIndex = 0;      // which note of the arpeggio order a one-note step plays
  bool chordChanged = false;  // the first step of the walk in this chord
  bool strikesBlock = false;  // a block chord starts (again) here
  bool reachedEnd = false;    // Running: the step reaches the range end
};

// The walk over a progression in arpeggiator steps, one step at a time, for
// callers that sound each step as it comes (playback, audition); the exports
// take the whole list from scheduleNotes. Holds the chord spans by reference.
// Never allocates.
class NoteSchedule {
 public:
  NoteSchedule(std::span<const ChordSpan> spans, BeatRange range, const ArpSettings& arp,
               const ScheduleOptions& options);

  // New arpeggiator settings from the next step on: its step length applies
  // and a block chord is struck again; the position and the pattern carry on.
  void setArp(const ArpSettings& arp);
  const ArpSettings& arp() const { return settings; }
  double stepBeats() const { return step; }

  // The next step, or none once the walk is over (past the range end without
  // loop, past the last chord on a chord grid, or no chords at all).
  std::optional<NoteStep> next();

 private:
  std::optional<NoteStep> nextRunning();
  std::optional<NoteStep> nextOnChordGrid();
  bool retriggers() const;
  // The step at `at` is its chord's last on the chord's own grid.
  bool isLastOnChordGrid(const BeatLocation& at) const;

  std::span<const ChordSpan> spans;
  BeatRange range;
  ScheduleOptions options;
  ArpSettings settings;
  double step = 0.5;
  bool arpChanged = false;
  bool over = false;
  // Running: the cursor, the pattern index and the chord of the last step.
  double cursor = 0;
  long patternIndex = 0;
  std::optional<int> lastChord;
  // Chord grid: the chord, its step and the steps of every chord so far.
  size_t gridChord = 0;
  int gridStep = 0;
  long runningStep = 0;
};

// What a step sounds: the notes it strikes (a view of the chord's notes) and
// the share of the step's length they last. A held block chord lets go of
// the one before it, even when it has no notes itself (a rest).
struct StepSound {
  std::span<const int> notes;
  double gate = 0;
  bool held = false;
};
StepSound stepSound(const NoteStep& step, std::span<const int> chordNotes, ArpMode mode,
                    const ScheduleOptions& options);

// One note of a schedule, in beats from the start of the progression.
struct TimedNote {
  int note = 0;
  double startBeat = 0;
  double beats = 0;
};

// Every note of one pass over the range, in the order struck: step by step,
// a block chord or stack in the order of its notes. `chordNotes` runs
// parallel to `spans`. A held block chord lasts until the next strike or the
// end of the last step.
std::vector<TimedNote> scheduleNotes(std::span<const ChordSpan> spans,
                                     std::span<const std::vector<int>> chordNotes,
                                     const ArpSettings& arp, BeatRange range,
                                     const ScheduleOptions& options);

}  // namespace zandiro
