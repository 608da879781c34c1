/*
 * Checks how the note scheduler turns chords laid along a beat line into timed notes for each
 * user: playback, audition, WAV render and MIDI file. Chords keeps spans and note lists side by
 * side. The table test passes them with arp settings and a beat range to scheduleNotes and
 * compares every note's pitch, start and length. The later tests walk a NoteSchedule one step at a
 * time with next(): they change settings mid-walk, loop the range and run out at its end.
 */
#include "engine/note_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandiro {
namespace {

using Notes = std::vector<int>;

// kD7 has four notes where the triads have three, so a pattern index that carries across chords
// wraps modulo 4 on it and modulo 3 on the others.
const Notes kC{60, 64, 67};
const Notes kD{62, 65, 69};
const Notes kD7{62, 65, 69, 72};
const Notes kG{67, 71, 74};

// Chords given as (beats, notes), laid one after another.
struct Chords {
  // Each chord starts where the one before ended, and index i of spans and notes is always the
  // same chord; {{4, kC}, {2, {}}, {2, kG}} gives spans [0,4), [4,6), [6,8) with an empty middle
  // note list, a rest.
  Chords(std::initializer_list<std::pair<int, Notes>> chords) {
    double start = 0;
    for (const auto& [beats, chordNotes] : chords) {
      spans.push_back({start, start + beats});
      notes.push_back(chordNotes);
      start += beats;
    }
  }
  std::vector<ChordSpan> spans;
  std::vector<Notes> notes;
};

// retrigger defaults to true and dotted to false, so arpOf(mode, rate) alone gives a retriggering
// arp at the plain rate.
ArpSettings arpOf(ArpMode mode, ArpRate rate, bool retrigger = true, bool dotted = false) {
  ArpSettings arp;
  arp.mode = mode;
  arp.rate = rate;
  arp.retrigger = retrigger;
  arp.dotted = dotted;
  return arp;
}

// The audition's chord, looked at for its first few beats.
Chords auditioned(const Notes& notes) {
  // Starts with no chords, then adds a single kEndlessChord span, so the range passed with it
  // alone decides how much is scheduled.
  Chords chords{};
  chords.spans.push_back(kEndlessChord);
  chords.notes.push_back(notes);
  return chords;
}

// The size is checked with ASSERT so the loop never indexes past expected; times are compared
// within 1e-9 because beats such as 1.35 are products of doubles.
void expectNotes(const std::vector<TimedNote>& actual, const std::vector<TimedNote>& expected,
                 const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].note, expected[i].note) << what << ", note " << i;
    EXPECT_NEAR(actual[i].startBeat, expected[i].startBeat, 1e-9) << what << ", note " << i;
    EXPECT_NEAR(actual[i].beats, expected[i].beats, 1e-9) << what << ", note " << i;
  }
}

// Every way the four users' notes differ, each one the product asks for:
// playback cuts steps at chord ends under retrigger and runs one grid under
// free-run; the exports keep each chord's own grid; the WAV render counts
// free-run steps from the start of the progression and starts a range
// inside a chord on that chord's grid; the MIDI file restarts the pattern on
// every chord and writes shorter notes; playback and audition hold block
// chords to the next strike where the exports let go just before the chord ends.
TEST(NoteSchedule, TheUsersDifferOnlyWhereTheyMust) {
  // The cases' lengths come from step times gate: a dotted quarter is 1.5 beats, so 1.5 × 0.9 =
  // 1.35 for playback and 1.5 × 0.82 = 1.23 for MIDI; an eighth gives 0.5 × 0.9 = 0.45.
  const Chords twoChords{{4, kC}, {4, kD7}};
  const Chords inRange{{4, kC}, {4, kD}};
  const Chords withRest{{4, kC}, {2, {}}, {2, kG}};
  const Chords oneChord{{2, kC}};
  const Chords auditionC = auditioned(kC);
  const ArpSettings dottedUp = arpOf(ArpMode::Up, ArpRate::Quarter, true, true);
  const ArpSettings dottedUpFreeRun = arpOf(ArpMode::Up, ArpRate::Quarter, false, true);
  const ArpSettings eighthsUp = arpOf(ArpMode::Up, ArpRate::Eighth);
  const ArpSettings eighthsUpFreeRun = arpOf(ArpMode::Up, ArpRate::Eighth, false);
  // Default settings, which these cases use as block chords.
  const ArpSettings blocks;
  const ArpSettings stack = arpOf(ArpMode::Stack, ArpRate::Quarter);
  struct Case {
    std::string what;
    ScheduleOptions use;
    // A reference, bound to one of the Chords above, which live as long as the array.
    const Chords& chords;
    ArpSettings arp;
    BeatRange range;
    std::vector<TimedNote> expected;
  };
  // Traces: under retrigger playback the step at 3 would end at 4.5, is cut to 4 and keeps 1 × 0.9
  // = 0.9; under free-run playback index 3 lands on D7 as 72 and index 4 wraps to 62; the WAV
  // range case reaches beat 2 as eighth step 4 of C, and 4 mod 3 = 1 gives 64.
  const Case cases[] = {
      {"retrigger, playback: the step before a chord end is cut to it",
       kPlaybackSchedule,
       twoChords,
       dottedUp,
       {0, 8},
       {{60, 0, 1.35},
        {64, 1.5, 1.35},
        {67, 3, 0.9},
        {62, 4, 1.35},
        {65, 5.5, 1.35},
        {69, 7, 0.9}}},
      {"retrigger, WAV: the last step of a chord runs past its end",
       kWavRenderSchedule,
       twoChords,
       dottedUp,
       {0, 8},
       {{60, 0, 1.35},
        {64, 1.5, 1.35},
        {67, 3, 1.35},
        {62, 4, 1.35},
        {65, 5.5, 1.35},
        {69, 7, 1.35}}},
      {"retrigger, MIDI: the WAV grid with notes 0.82 of a step",
       kMidiFileSchedule,
       twoChords,
       dottedUp,
       {0, 8},
       {{60, 0, 1.23},
        {64, 1.5, 1.23},
        {67, 3, 1.23},
        {62, 4, 1.23},
        {65, 5.5, 1.23},
        {69, 7, 1.23}}},
      {"audition: one chord, never cut",
       kAuditionSchedule,
       auditionC,
       dottedUp,
       {0, 4},
       {{60, 0, 1.35}, {64, 1.5, 1.35}, {67, 3, 1.35}}},
      {"free-run, playback: one grid across the chords, the pattern counting on",
       kPlaybackSchedule,
       twoChords,
       dottedUpFreeRun,
       {0, 8},
       {{60, 0, 1.35},
        {64, 1.5, 1.35},
        {67, 3, 1.35},
        {72, 4.5, 1.35},
        {62, 6, 1.35},
        {65, 7.5, 1.35}}},
      {"free-run, WAV: each chord's own grid, the pattern counting on",
       kWavRenderSchedule,
       twoChords,
       dottedUpFreeRun,
       {0, 8},
       {{60, 0, 1.35},
        {64, 1.5, 1.35},
        {67, 3, 1.35},
        {72, 4, 1.35},
        {62, 5.5, 1.35},
        {65, 7, 1.35}}},
      {"free-run, MIDI: every chord starts its pattern again",
       kMidiFileSchedule,
       twoChords,
       dottedUpFreeRun,
       {0, 8},
       {{60, 0, 1.23},
        {64, 1.5, 1.23},
        {67, 3, 1.23},
        {62, 4, 1.23},
        {65, 5.5, 1.23},
        {69, 7, 1.23}}},
      {"range inside a chord, playback: the pattern starts at the range start",
       kPlaybackSchedule,
       inRange,
       eighthsUp,
       {2, 6},
       {{60, 2, 0.45},
        {64, 2.5, 0.45},
        {67, 3, 0.45},
        {60, 3.5, 0.45},
        {62, 4, 0.45},
        {65, 4.5, 0.45},
        {69, 5, 0.45},
        {62, 5.5, 0.45}}},
      {"range inside a chord, WAV: the chord's own steps from 4 on",
       kWavRenderSchedule,
       inRange,
       eighthsUp,
       {2, 6},
       {{64, 2, 0.45},
        {67, 2.5, 0.45},
        {60, 3, 0.45},
        {64, 3.5, 0.45},
        {62, 4, 0.45},
        {65, 4.5, 0.45},
        {69, 5, 0.45},
        {62, 5.5, 0.45}}},
      {"range inside a chord, WAV free-run: steps before the range are counted",
       kWavRenderSchedule,
       inRange,
       eighthsUpFreeRun,
       {2, 6},
       {{64, 2, 0.45},
        {67, 2.5, 0.45},
        {60, 3, 0.45},
        {64, 3.5, 0.45},
        {69, 4, 0.45},
        {62, 4.5, 0.45},
        {65, 5, 0.45},
        {69, 5.5, 0.45}}},
      {"block chords, playback: held until the next strike, a rest silent",
       kPlaybackSchedule,
       withRest,
       blocks,
       {0, 8},
       {{60, 0, 4}, {64, 0, 4}, {67, 0, 4}, {67, 6, 2}, {71, 6, 2}, {74, 6, 2}}},
      {"block chords, WAV: 0.98 of the chord",
       kWavRenderSchedule,
       withRest,
       blocks,
       {0, 8},
       {{60, 0, 3.92}, {64, 0, 3.92}, {67, 0, 3.92}, {67, 6, 1.96}, {71, 6, 1.96}, {74, 6, 1.96}}},
      {"block chords, WAV: 0.98 of the part inside the range",
       kWavRenderSchedule,
       withRest,
       blocks,
       {3, 7},
       {{60, 3, 0.98}, {64, 3, 0.98}, {67, 3, 0.98}, {67, 6, 0.98}, {71, 6, 0.98}, {74, 6, 0.98}}},
      {"block chords, MIDI: 0.98 of the chord",
       kMidiFileSchedule,
       withRest,
       blocks,
       {0, 8},
       {{60, 0, 3.92}, {64, 0, 3.92}, {67, 0, 3.92}, {67, 6, 1.96}, {71, 6, 1.96}, {74, 6, 1.96}}},
      {"block chord, audition: held for as long as it lasts",
       kAuditionSchedule,
       auditionC,
       blocks,
       {0, 4},
       {{60, 0, 4}, {64, 0, 4}, {67, 0, 4}}},
      {"stack, MIDI: every note on every step, 0.82 of it",
       kMidiFileSchedule,
       oneChord,
       stack,
       {0, 2},
       {{60, 0, 0.82}, {64, 0, 0.82}, {67, 0, 0.82}, {60, 1, 0.82}, {64, 1, 0.82}, {67, 1, 0.82}}},
      {"stack, playback: every note on every step, 0.9 of it",
       kPlaybackSchedule,
       oneChord,
       stack,
       {0, 2},
       {{60, 0, 0.9}, {64, 0, 0.9}, {67, 0, 0.9}, {60, 1, 0.9}, {64, 1, 0.9}, {67, 1, 0.9}}},
  };
  // More traces: WAV free-run counts eighths from 0, so beat 4 is step 8 and 8 mod 3 = 2 gives 69;
  // in the block case with range {3, 7} only beat 3 to 4 of C and 6 to 7 of G fall inside, each 1
  // × 0.98.
  for (const Case& c : cases)
    expectNotes(scheduleNotes(c.chords.spans, c.chords.notes, c.arp, c.range, c.use), c.expected,
                c.what);
}

TEST(NoteSchedule, NewSettingsStrikeTheBlockAgainAndCarryThePatternOn) {
  const Chords chords{{4, kC}, {4, kD}};
  // Eighths in Up mode over two 4-beat chords; the first two steps fall at 0 and 0.5.
  NoteSchedule schedule(chords.spans, {0, 8}, arpOf(ArpMode::Up, ArpRate::Eighth),
                        kPlaybackSchedule);
  ASSERT_EQ(schedule.next()->patternIndex, 0);
  ASSERT_EQ(schedule.next()->patternIndex, 1);
  // Off at quarter rate, mid-chord, after two steps.
  schedule.setArp(arpOf(ArpMode::Off, ArpRate::Quarter));
  // The step comes at 1, where the old grid ended, and takes the new 1-beat length; the pattern
  // index carries on to 2, and the block is struck though the chord stays the same.
  const NoteStep changed = *schedule.next();
  EXPECT_DOUBLE_EQ(changed.startBeat, 1);
  EXPECT_DOUBLE_EQ(changed.beats, 1);  // the new step length
  EXPECT_EQ(changed.patternIndex, 2);
  EXPECT_TRUE(changed.strikesBlock);
  EXPECT_FALSE(changed.chordChanged);
  // 1 plus the new quarter length; settings and chord are unchanged, so no strike.
  const NoteStep after = *schedule.next();
  EXPECT_DOUBLE_EQ(after.startBeat, 2);
  EXPECT_FALSE(after.strikesBlock);
}

TEST(NoteSchedule, ALoopStartsAgainWithRetriggerAndCarriesTheOvershootWithFreeRun) {
  const Chords chord{{4, kC}};
  // What each step must show: start, pattern index and whether the step reaches the range end.
  struct Step {
    double startBeat;
    long patternIndex;
    bool reachedEnd;
  };
  struct Case {
    bool retrigger;
    std::vector<Step> steps;
  };
  // Dotted quarters over one 4-beat chord.
  const Case cases[] = {
      {true, {{0, 0, false}, {1.5, 1, false}, {3, 2, true}, {0, 0, false}, {1.5, 1, false}}},
      {false, {{0, 0, false}, {1.5, 1, false}, {3, 2, true}, {0.5, 3, false}, {2, 4, false}}},
  };
  // Retrigger: after the step at 3 hits the end, the loop starts over at 0 with index 0. Free-run:
  // that step runs to 4.5, and its 0.5-beat overshoot moves the next pass to start at 0.5 with
  // index 3.
  for (const Case& c : cases) {
    // Playback options with only loop turned on.
    ScheduleOptions options = kPlaybackSchedule;
    options.loop = true;
    NoteSchedule schedule(chord.spans, {0, 4},
                          arpOf(ArpMode::Up, ArpRate::Quarter, c.retrigger, true), options);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const std::optional<NoteStep> step = schedule.next();
      ASSERT_TRUE(step) << c.retrigger << " step " << i;
      EXPECT_DOUBLE_EQ(step->startBeat, c.steps[i].startBeat) << c.retrigger << " step " << i;
      EXPECT_EQ(step->patternIndex, c.steps[i].patternIndex) << c.retrigger << " step " << i;
      EXPECT_EQ(step->reachedEnd, c.steps[i].reachedEnd) << c.retrigger << " step " << i;
      // A block is struck exactly on steps starting at beat 0, so the free-run pass starting at
      // 0.5 does not strike.
      EXPECT_EQ(step->strikesBlock, c.steps[i].startBeat == 0) << c.retrigger << " step " << i;
    }
  }
}

TEST(NoteSchedule, AWalkWithoutLoopEndsAtTheRangeEndAndNoChordsGiveNoSteps) {
  const Chords chord{{4, kC}};
  NoteSchedule schedule(chord.spans, {0, 4}, arpOf(ArpMode::Up, ArpRate::Quarter),
                        kPlaybackSchedule);
  // Quarters at 0, 1, 2 and 3; the fourth reaches the range end at 4 and the next call returns
  // nothing.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(schedule.next()->reachedEnd) << i;
  EXPECT_TRUE(schedule.next()->reachedEnd);
  EXPECT_FALSE(schedule.next());

  for (const ScheduleOptions& use : {kPlaybackSchedule, kWavRenderSchedule}) {
    // No spans at all, so not even a first step comes, under either option.
    NoteSchedule empty({}, {0, 4}, arpOf(ArpMode::Up, ArpRate::Quarter), use);
    EXPECT_FALSE(empty.next());
  }
}

// The looping chord grid walks the chord grid's steps one after another: one
// pass is the chord grid's notes, whatever divides what, and the next pass
// starts over on the first chord's first step.
TEST(LoopingChordGrid, EachPassIsTheChordGridsNotes) {
  // Chord lengths 4, 2, 3 and 1 are chosen so that dotted quarters, halves and the other rates do
  // not all fit evenly into every chord.
  const Chords chords{{4, kC}, {2, kD}, {3, kD7}, {1, kG}};
  const BeatRange whole{0, 10};
  // MIDI-file options are the reference; the looping copy differs only in its grid and in looping.
  ScheduleOptions grid = kMidiFileSchedule;
  ScheduleOptions looping = grid;
  looping.grid = StepGrid::LoopingChordGrid;
  looping.loop = true;
  for (const ArpSettings& arp :
       {arpOf(ArpMode::Up, ArpRate::Eighth), arpOf(ArpMode::UpDown, ArpRate::Quarter, true, true),
        arpOf(ArpMode::Stack, ArpRate::Half), arpOf(ArpMode::Down, ArpRate::Sixteenth)}) {
    const std::string what =
        "rate " + std::to_string(static_cast<int>(arp.rate)) + (arp.dotted ? " dotted" : "");
    // One pass of the looping grid must give exactly the notes of the plain chord grid.
    expectNotes(scheduleNotes(chords.spans, chords.notes, arp, whole, looping),
                scheduleNotes(chords.spans, chords.notes, arp, whole, grid), what);
    // Round again: the steps carry on from the first chord's start, each
    // starting where the one before it ended.
    NoteSchedule walk(chords.spans, whole, arp, looping);
    // at is where the next step should start: the end of the last step, or 0 after a step that
    // reached the end; the walk goes on for two passes.
    double at = 0;
    int passes = 0;
    while (passes < 2) {
      const std::optional<NoteStep> step = walk.next();
      ASSERT_TRUE(step) << what;
      EXPECT_NEAR(step->startBeat, at, 1e-9) << what;
      at = step->reachedEnd ? 0 : step->startBeat + step->beats;
      if (step->reachedEnd) ++passes;
    }
  }
}

}  // namespace
}  // namespace zandiro
