/*
 * Tests moving a workbench to and from MIDI files. exportInputsOf takes tempo, arpeggio and key
 * from the state; exportMidiFile builds its bytes with buildMidiFile from those inputs and its
 * name from the chords, key, tempo and a given time. applyImport either replaces the progression
 * as one undoable step or, when the result carries an error, only reports it.
 */
#include "state/file_exchange.h"

#include <gtest/gtest.h>

#include "io/midi_file_writer.h"
#include "state/store.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

std::tm december15() {
  // tm_year counts from 1900 and tm_mon from zero; a fixed time makes the exported name
  // predictable.
  std::tm time{};
  time.tm_year = 126;
  time.tm_mon = 11;
  time.tm_mday = 15;
  time.tm_hour = 9;
  time.tm_min = 5;
  return time;
}

TEST(FileExchange, ExportTakesTheWorkbenchAsItIs) {
  WorkbenchState state;
  state.progression = {makeChord({.root = 0, .type = "Major"}),
                       makeChord({.root = 7, .type = "7", .durationBeats = 2})};
  state.bpm = 92.6;
  state.arpMode = ArpMode::UpDown;
  state.arpRate = ArpRate::Sixteenth;
  state.anchor = 7;
  state.mood = Mode::Minor;
  state.accidentals = Accidentals::Flat;
  const ExportInputs inputs = exportInputsOf(state);
  // Tempo 92.6 is rounded to 93, not truncated.
  EXPECT_EQ(inputs.bpm, 93);
  EXPECT_EQ(inputs.arp.mode, ArpMode::UpDown);
  EXPECT_EQ(inputs.arp.rate, ArpRate::Sixteenth);
  EXPECT_EQ(inputs.key, (Key{7, Mode::Minor}));

  const ExportedFile file = exportMidiFile(state, december15());
  EXPECT_EQ(file.bytes, buildMidiFile(inputs));
  // rfind at position 0 returning 0 means the name starts with this text, whatever follows it.
  EXPECT_EQ(file.name.rfind("zandiro_C-G7_G-Minor_93bpm_20261215-0905", 0), 0u) << file.name;
}

TEST(FileExchange, ImportReplacesTheProgressionKeepingVoicings) {
  Store store(store_test::fakeServices());
  Chord imported = makeChord({.root = 9, .type = "m7", .voicing = "Drop 2"});
  applyImport(store, ImportResult{{imported}, ""}, "song.mid");
  ASSERT_EQ(store.state().progression.size(), 1u);
  EXPECT_EQ(store.state().progression[0].voicing, "Drop 2");
  EXPECT_EQ(store.statusText(), "Imported song.mid");
  EXPECT_TRUE(store.canUndo());
}

TEST(FileExchange, FailedImportOnlyReports) {
  Store store(store_test::fakeServices());
  const Progression before = store.state().progression;
  // An error in the result sets "Error: " plus the message as status and leaves every chord as it
  // was.
  applyImport(store, ImportResult{{}, "The MIDI file contains no notes."}, "drums.mid");
  EXPECT_EQ(store.statusText(), "Error: The MIDI file contains no notes.");
  ASSERT_EQ(store.state().progression.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_TRUE(sameChord(store.state().progression[i], before[i]));
}

}  // namespace
}  // namespace zandiro
