/*
 * Checks ChordAudition through a PlaybackRig whose virtual output records the synth events posted
 * to it. A block chord sounds until stopAudition sends one ReleaseAll, an arpeggio runs on its own
 * grid with the settings it started under, and a release before the engine has started or an empty
 * note list leaves nothing sounding.
 */
#include "audio/chord_audition.h"

#include <gtest/gtest.h>

#include <vector>

#include "virtual_audio_output.h"

namespace zandiro {
namespace {

using testing::PlaybackRig;
using testing::VirtualAudioOutput;
using Kind = SynthEvent::Kind;

// Unless startsAtOnce is false, starts the audio and runs the loop before the audition exists, so
// notes can be scheduled at once; audition is declared after rig, so it is built from a ready
// engine.
struct Auditioning {
  explicit Auditioning(VirtualAudioOutput::Options options = {}) : rig(options) {
    if (!options.startsAtOnce) return;
    rig.engine.ensureAudioStarted([] {});
    rig.loop.runDue();
  }
  PlaybackRig rig;
  ChordAudition audition{rig.engine};
};

TEST(ChordAudition, HoldsABlockChordUntilReleased) {
  Auditioning a;
  a.audition.auditionNotes({60, 64, 67});
  a.rig.run(2);
  const auto ons = a.rig.chordNoteOns();
  ASSERT_EQ(ons.size(), 3u);
  EXPECT_EQ(ons[0].sample, a.rig.output.sampleAt(0.02));  // now: the clock plus the look-ahead
  EXPECT_TRUE(a.rig.eventsOf(Kind::NoteOff, VoiceGroup::Chord).empty());
  a.audition.stopAudition();
  EXPECT_EQ(a.rig.eventsOf(Kind::ReleaseAll, VoiceGroup::Chord).size(), 1u);
}

TEST(ChordAudition, ArpeggiatesEndlesslyOnItsOwnGridUntilReleased) {
  Auditioning a;
  PlaybackSettings settings;
  settings.bpm = 120;
  settings.arpMode = ArpMode::Down;
  settings.arpRate = ArpRate::Eighth;
  a.rig.engine.setPlaybackSettings(settings);
  a.audition.auditionNotes({60, 64, 67});
  a.rig.run(2);
  const auto ons = a.rig.chordNoteOns();
  // Eighths at 120 BPM are 0.25 s apart, so two seconds from 0.02 s hold steps at 0.02 through
  // 1.77 s: eight of them.
  ASSERT_GE(ons.size(), 8u);
  for (size_t i = 0; i < ons.size(); ++i) {
    EXPECT_EQ(ons[i].note, (std::vector<int>{67, 64, 60})[i % 3]) << i;
    // Down over C E G cycles 67, 64, 60; for example note 4 is 64 at 0.02 + 1.0 = 1.02 s.
    EXPECT_EQ(ons[i].sample, a.rig.output.sampleAt(0.02 + 0.25 * i)) << i;
  }
  // The settings of the moment it started hold until it is released.
  settings.arpMode = ArpMode::Up;
  a.rig.engine.setPlaybackSettings(settings);
  a.rig.run(1);
  const auto later = a.rig.chordNoteOns();
  // The newest note still follows the Down cycle, although Up was set after it started.
  EXPECT_EQ(later.back().note, (std::vector<int>{67, 64, 60})[(later.size() - 1) % 3]);

  a.audition.stopAudition();
  const size_t played = a.rig.chordNoteOns().size();
  a.rig.run(1);
  // Once stopped, another second adds no note-ons.
  EXPECT_EQ(a.rig.chordNoteOns().size(), played);
  EXPECT_FALSE(a.audition.isArpeggiating());
}

TEST(ChordAudition, ReleasedBeforeTheEngineHasStartedPlaysNothing) {
  Auditioning a({.startsAtOnce = false});
  a.audition.auditionNotes({60, 64, 67});
  a.audition.stopAudition();
  // The start completes only after the release, so nothing is left to play.
  a.rig.output.finishStart();
  a.rig.run(1);
  EXPECT_TRUE(a.rig.chordNoteOns().empty());
}

TEST(ChordAudition, EmptyNotesStopTheAudition) {
  Auditioning a;
  a.audition.auditionNotes({60, 64, 67});
  a.rig.run(0.1);
  a.audition.auditionNotes({});
  EXPECT_EQ(a.rig.eventsOf(Kind::ReleaseAll, VoiceGroup::Chord).size(), 1u);
}

}  // namespace
}  // namespace zandiro
