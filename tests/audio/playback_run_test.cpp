#include "audio/playback_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "playback_test_support.h"
#include "virtual_audio_output.h"

namespace zandiro {
namespace {

using testing::chordOf;
using testing::PlaybackRig;
using testing::restOf;
using Kind = SynthEvent::Kind;
using Notes = std::vector<int>;

const Chord kC = chordOf({60, 64, 67});
const Chord kF = chordOf({60, 65, 69});
const Chord kG = chordOf({62, 67, 71});
const Chord kAm = chordOf({60, 64, 69});

PlaybackSettings arpeggio(ArpMode mode, ArpRate rate, bool retrigger = true) {
  PlaybackSettings settings;
  settings.arpMode = mode;
  settings.arpRate = rate;
  settings.arpRetrigger = retrigger;
  return settings;
}

// One run on a virtual clock, with what it reported.
struct Playing {
  PlaybackRig rig;
  double bpm = 100;
  std::shared_ptr<PlaybackRun> run;
  double runStart = 0;  // run time 0 on the audio clock
  std::vector<int> chordChanges;
  std::vector<double> beats;
  int ends = 0;

  void play(Progression progression, PlaybackSettings settings, PlaybackOptions options = {}) {
    settings.bpm = bpm;
    rig.engine.setPlaybackSettings(settings);
    PlaybackCallbacks callbacks;
    callbacks.onChordChange = [this](int chord) { chordChanges.push_back(chord); };
    callbacks.onBeat = [this](double beat) { beats.push_back(beat); };
    callbacks.onEnd = [this] { ++ends; };
    startPlayback(rig.engine, rig.notifier, std::move(progression), bpm, options, callbacks,
                  [this](std::shared_ptr<PlaybackRun> started) { run = std::move(started); });
    rig.loop.runDue();  // start-up completes on the interface thread
    ASSERT_TRUE(run);
    runStart = run->startAudioTime();
  }

  // The exact sample of a position in beats on the run's grid.
  std::int64_t sampleOfBeat(double beat) const {
    return rig.output.sampleAt(runStart + 0.06 + beat * 60 / bpm);
  }
  double beatOfSample(std::int64_t sample) const {
    return (static_cast<double>(sample) / rig.output.sampleRate() - runStart - 0.06) * bpm / 60;
  }

  std::vector<SynthEvent> noteOns() const { return rig.chordNoteOns(); }
  Notes notesPlayed() const {
    Notes notes;
    for (const SynthEvent& e : noteOns()) notes.push_back(e.note);
    return notes;
  }
};

struct StepScheduler : ::testing::Test, Playing {};

TEST_F(StepScheduler, BlockChordsStartOnTheExactSampleOfTheirBeatAndLoopEvery9_6Seconds) {
  play({kC, kAm, kF, kG}, {}, {.loop = true});
  rig.run(19);  // two passes
  std::vector<std::int64_t> onsets;
  for (const SynthEvent& e : noteOns())
    if (onsets.empty() || onsets.back() != e.sample) onsets.push_back(e.sample);
  ASSERT_GE(onsets.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(onsets[i], sampleOfBeat(4 * i)) << "chord onset " << i;
  // 0.06 s after the transport starts; the pass repeats after 16 beats = 9.6 s.
  EXPECT_EQ(onsets[0], rig.output.sampleAt(runStart + 0.06));
  EXPECT_EQ(onsets[4] - onsets[0], rig.output.sampleAt(9.6));
  EXPECT_EQ(chordChanges, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
}

TEST_F(StepScheduler, OneChordLoopReStrikesEachPassButChangesChordOnlyOnce) {
  play({kC}, {}, {.loop = true});
  rig.run(9);  // four passes of 2.4 s
  EXPECT_EQ(noteOns().size(), 4u * 3);
  EXPECT_EQ(chordChanges, std::vector<int>{0});
}

TEST_F(StepScheduler, UpDownPlaysUpAndBackWithoutRepeatingTheEnds) {
  play({chordOf({64, 60, 72, 67}, 4), chordOf({62, 69}, 2)},
       arpeggio(ArpMode::UpDown, ArpRate::Eighth));
  rig.run(5);
  EXPECT_EQ(notesPlayed(), (Notes{60, 64, 67, 72, 67, 64, 60, 64,  // 1-2-3-4-3-2-1-2
                                  62, 69, 62, 69}));               // two notes: as Up
}

TEST_F(StepScheduler, RetriggerCutsStepsAtTheChordEndAndFreeRunKeepsCounting) {
  struct Case {
    bool retrigger;
    std::vector<double> stepBeats;
    Notes notes;
    double lastOfFirstChordBeats;  // how long the step before the change sounds
  };
  const Case cases[] = {
      {true, {0, 1.5, 3, 4, 5.5, 7}, {60, 64, 67, 62, 65, 69}, 0.9 * 1},
      {false, {0, 1.5, 3, 4.5, 6, 7.5}, {60, 64, 67, 72, 62, 65}, 0.9 * 1.5},
  };
  for (const Case& c : cases) {
    Playing fixture;
    PlaybackSettings settings = arpeggio(ArpMode::Up, ArpRate::Quarter, c.retrigger);
    settings.arpDotted = true;
    fixture.play({chordOf({60, 64, 67}), chordOf({62, 65, 69, 72})}, settings);
    fixture.rig.run(6);
    const std::vector<SynthEvent> ons = fixture.noteOns();
    ASSERT_EQ(ons.size(), c.stepBeats.size()) << c.retrigger;
    for (size_t i = 0; i < ons.size(); ++i)
      EXPECT_EQ(ons[i].sample, fixture.sampleOfBeat(c.stepBeats[i])) << c.retrigger << " " << i;
    EXPECT_EQ(fixture.notesPlayed(), c.notes) << c.retrigger;
    const auto offs = fixture.rig.eventsOf(Kind::NoteOff, VoiceGroup::Chord);
    EXPECT_EQ(offs[2].sample - ons[2].sample,
              fixture.rig.output.sampleAt(c.lastOfFirstChordBeats * 0.6))
        << c.retrigger;
  }
}

TEST_F(StepScheduler, FreeRunCarriesTheOvershootIntoTheNextPass) {
  PlaybackSettings settings = arpeggio(ArpMode::Up, ArpRate::Quarter, false);
  settings.arpDotted = true;
  play({chordOf({60, 64, 67}), chordOf({62, 65, 69, 72})}, settings, {.loop = true});
  rig.run(7.5);
  const std::vector<SynthEvent> ons = noteOns();
  ASSERT_GE(ons.size(), 9u);
  // The sixth step starts at 7.5 and runs to 9: the next pass begins at its
  // beat 1, so its steps fall on 1, 2.5 and then 4, where the second chord is.
  EXPECT_EQ(ons[6].sample, sampleOfBeat(9));
  EXPECT_EQ(ons[7].sample, sampleOfBeat(10.5));
  EXPECT_EQ(ons[8].sample, sampleOfBeat(12));
  EXPECT_EQ(ons[6].note, 60);  // the pattern runs on: step 6 of three notes
  EXPECT_EQ(ons[8].note, 62);  // step 8 of four notes
  EXPECT_EQ(chordChanges, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(StepScheduler, TripletEighthsGiveTwelveStepsAndTheThirteenthIsTheNextChord) {
  for (bool retrigger : {true, false}) {
    Playing fixture;
    PlaybackSettings settings = arpeggio(ArpMode::Up, ArpRate::Eighth, retrigger);
    settings.arpTriplet = true;
    fixture.play({chordOf({60, 64, 67}), chordOf({50, 53, 57})}, settings);
    fixture.rig.run(6);
    const std::vector<SynthEvent> ons = fixture.noteOns();
    ASSERT_EQ(ons.size(), 24u) << retrigger;
    for (int i = 0; i < 12; ++i) EXPECT_GE(ons[i].note, 60) << retrigger << " step " << i;
    EXPECT_LT(ons[12].note, 60) << retrigger;
    EXPECT_EQ(ons[12].sample, fixture.sampleOfBeat(4)) << retrigger;
  }
}

TEST_F(StepScheduler, ARestStopsTheChordAtItsStartAndStaysSilent) {
  play({kC, restOf(4), kG}, {});
  rig.run(8);
  const auto offs = rig.eventsOf(Kind::NoteOff, VoiceGroup::Chord);
  ASSERT_EQ(offs.size(), 3u);
  for (const SynthEvent& off : offs) EXPECT_EQ(off.sample, sampleOfBeat(4));
  Notes notes = notesPlayed();
  EXPECT_EQ(notes, (Notes{60, 64, 67, 62, 67, 71}));
  for (const SynthEvent& on : noteOns())
    EXPECT_TRUE(on.sample == sampleOfBeat(0) || on.sample == sampleOfBeat(8));
}

TEST_F(StepScheduler, SwitchingFromUpToOffReleasesAtTheNextStepAndHoldsTheChord) {
  play({kC, kG}, arpeggio(ArpMode::Up, ArpRate::Eighth));
  rig.run(1.0);  // steps at beats 0, 0.5, 1, 1.5 are out
  const size_t stepsBefore = noteOns().size();
  rig.engine.setPlaybackSettings(arpeggio(ArpMode::Off, ArpRate::Eighth));
  rig.run(4);
  const std::vector<SynthEvent> ons = noteOns();
  const SynthEvent& switched = ons[stepsBefore];
  const double switchBeat = beatOfSample(switched.sample);
  EXPECT_NEAR(switchBeat, std::round(switchBeat * 2) / 2, 1e-6);  // on the step grid
  const auto releases = rig.eventsOf(Kind::ReleaseAll, VoiceGroup::Chord);
  EXPECT_TRUE(std::any_of(releases.begin(), releases.end(),
                          [&](const SynthEvent& e) { return e.sample == switched.sample; }));
  // From there: C held as a block, then G at its beat, nothing in between.
  const Notes played = notesPlayed();
  const Notes after(played.begin() + static_cast<long>(stepsBefore), played.end());
  EXPECT_EQ(after, (Notes{60, 64, 67, 62, 67, 71}));
  EXPECT_EQ(ons.back().sample, sampleOfBeat(4));
}

TEST_F(StepScheduler, MetronomeAccentsEveryFourthBeatOfTheProgressionAndFollowsItsSwitch) {
  PlaybackSettings settings;
  settings.metronomeEnabled = true;
  play({kC, kG}, settings, {.loop = true, .loopStart = 2, .loopEnd = 6});
  rig.run(3.0);  // beats 0..4 of the run
  EXPECT_EQ(beats, (std::vector<double>{2, 3, 4, 5, 2}));
  const auto clicks = rig.eventsOf(Kind::NoteOn, VoiceGroup::Click);
  Notes clickNotes;
  for (const SynthEvent& e : clicks) clickNotes.push_back(e.note);
  EXPECT_EQ(clickNotes, (Notes{84, 84, 96, 84, 84}));
  const auto clickOffs = rig.eventsOf(Kind::NoteOff, VoiceGroup::Click);
  EXPECT_EQ(clickOffs[0].sample - clicks[0].sample, rig.output.sampleAt(0.6 / 8));  // a 32nd
  EXPECT_EQ(clicks[1].sample, sampleOfBeat(1));

  settings.metronomeEnabled = false;
  rig.engine.setPlaybackSettings(settings);
  rig.run(2.0);
  EXPECT_EQ(rig.eventsOf(Kind::NoteOn, VoiceGroup::Click).size(), clicks.size());
  EXPECT_GT(beats.size(), 7u);  // the beat still ticks for the display
}

TEST_F(StepScheduler, WithoutLoopTheRangePlaysOnceAndEnds) {
  play({kC, kF, kG}, {}, {.loop = false, .loopStart = 4, .loopEnd = 8});
  rig.run(5);
  EXPECT_EQ(notesPlayed(), (Notes{60, 65, 69}));
  EXPECT_EQ(chordChanges, std::vector<int>{1});
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(run->isStopped());
  EXPECT_FALSE(rig.output.scheduler().isPlaying());
  EXPECT_FALSE(rig.engine.currentRun());
}

// The notes are made on the audio clock: an interface thread that stalls for
// half a second at a time moves no onset by a single sample.
TEST_F(StepScheduler, OnsetsKeepTheirSamplesWhileTheInterfaceThreadStalls) {
  play({kC, kAm, kF, kG}, arpeggio(ArpMode::Up, ArpRate::Sixteenth), {.loop = true});
  const double blockSeconds = PlaybackRig::kBlock / rig.output.sampleRate();
  for (int block = 1; block * blockSeconds < 10; ++block) {
    rig.output.advance(PlaybackRig::kBlock);
    if (std::fmod(block * blockSeconds, 1.0) < 0.5) continue;  // stalled
    rig.loop.runDue();
    rig.notifier.displayFrame();
  }
  const std::vector<SynthEvent> ons = noteOns();
  ASSERT_GE(ons.size(), 60u);  // 10 s at 100 BPM in 16ths: about 65 steps
  for (size_t i = 0; i < ons.size(); ++i)
    ASSERT_EQ(ons[i].sample, sampleOfBeat(0.25 * static_cast<double>(i))) << "step " << i;
  // The display catches up when the stall ends, except for the first chord:
  // heard 0.42 s before the interface thread looked, too late to show.
  EXPECT_EQ(chordChanges, (std::vector<int>{1, 2, 3, 0}));
}

// A stop fades the chord voice out; its level comes back 0.42 s later so the
// next sound is heard, unless a newer run has already set it.
TEST_F(StepScheduler, TheLevelComesBackAfterAStopUnlessANewerRunStarted) {
  for (bool newerRun : {false, true}) {
    Playing fixture;
    fixture.play({kC, kG}, {});
    fixture.rig.run(0.5);
    const double stopTime = fixture.rig.engine.now();
    fixture.run->stop();
    if (newerRun) fixture.play({kG}, {});
    fixture.rig.run(1);
    std::vector<std::int64_t> levelSets;
    for (const SynthEvent& e : fixture.rig.output.posted)
      if (e.kind == Kind::SetChordLevel) levelSets.push_back(e.sample);
    const auto fade = fixture.rig.eventsOf(Kind::RampChordLevel, VoiceGroup::Chord);
    ASSERT_EQ(fade.size(), 1u) << newerRun;
    EXPECT_EQ(fade[0].sample, fixture.rig.output.sampleAt(stopTime)) << newerRun;
    EXPECT_EQ(fade[0].decibels, kSilencedLevelDb);
    // Each start sets the level; only a stop with no run after it restores it later.
    const std::int64_t restore = fixture.rig.output.sampleAt(stopTime + 0.42);
    EXPECT_EQ(levelSets.size(), 2u) << newerRun;
    EXPECT_EQ(levelSets.back() == restore, !newerRun) << newerRun;
  }
}

TEST(LocateBeat, FindsTheChordWithAToleranceAtItsEnd) {
  const std::vector<ChordSpan> spans = chordSpans({chordOf({60}, 4), chordOf({62}, 2)});
  struct Case {
    double beat;
    int chord;
    double into;
  };
  const Case cases[] = {{0, 0, 0}, {3.5, 0, 3.5}, {3.9995, 1, 3.9995 - 4}, {5, 1, 1}, {6, 1, 0}};
  for (const Case& c : cases) {
    const BeatLocation at = locateBeat(spans, c.beat);
    EXPECT_EQ(at.chordIndex, c.chord) << c.beat;
    EXPECT_NEAR(at.beatsIntoChord, c.into, 1e-12) << c.beat;
  }
}

}  // namespace
}  // namespace zandiro
