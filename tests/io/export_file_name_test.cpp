/*
 * Checks the names given to exported files: the fixture holds C Am F G in C major at 100 BPM, and
 * name() formats them with a fixed local time and a chosen extension. A name joins the chord
 * symbols with dashes, then the key, the tempo and a YYYYMMDD-HHMM stamp; each test changes one
 * input and compares whole names.
 */
#include "io/export_file_name.h"

#include <gtest/gtest.h>

namespace zandiro {
namespace {

std::tm localTime(int year, int month, int day, int hour, int minute) {
  // std::tm counts years from 1900 and months from 0, so 2026 and December become 126 and 11; the
  // other fields stay zero.
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

Chord chordOf(int root, std::string type, int inversion = 0) {
  Chord c;
  // The id never appears in a name, so every chord shares one.
  c.id = "test";
  c.root = root;
  c.type = std::move(type);
  c.inversion = inversion;
  return c;
}

class ExportFileName : public ::testing::Test {
 protected:
  ExportFileName() {
    inputs.progression = {chordOf(0, "Major"), chordOf(9, "Minor"), chordOf(5, "Major"),
                          chordOf(7, "Major")};
    inputs.bpm = 100;
    inputs.key = {0, Mode::Major};
  }

  std::string name(std::string_view extension = "mid") const {
    return exportFileName(inputs, extension, localTime(2026, 12, 13, 23, 55));
  }

  ExportInputs inputs;
};

TEST_F(ExportFileName, ChordsKeyTempoAndLocalTime) {
  EXPECT_EQ(name(), "zandiro_C-Am-F-G_C-Major_100bpm_20261213-2355.mid");
  EXPECT_EQ(name("wav"), "zandiro_C-Am-F-G_C-Major_100bpm_20261213-2355.wav");
}

TEST_F(ExportFileName, DateAndTimeAreZeroPadded) {
  EXPECT_EQ(exportFileName(inputs, "mid", localTime(2027, 1, 5, 7, 3)),
            "zandiro_C-Am-F-G_C-Major_100bpm_20270105-0703.mid");
}

TEST_F(ExportFileName, SharpsAreSpelledOutAndSlashesWritten) {
  inputs.progression = {chordOf(6, "Minor"), chordOf(0, "Major", 1), chordOf(1, "7")};
  inputs.key = {6, Mode::Minor};
  // Root 6 is F sharp, spelled "Fshrp"; C major in first inversion has E in the bass, written
  // "C_over_E" rather than with a slash.
  EXPECT_EQ(name(), "zandiro_Fshrpm-C_over_E-Cshrp7_Fshrp-Minor_100bpm_20261213-2355.mid");
}

TEST_F(ExportFileName, FlatsFollowTheAccidentals) {
  inputs.progression = {chordOf(10, "Major"), chordOf(3, "Minor")};
  inputs.key = {3, Mode::Major};
  // With flat accidentals, roots 10 and 3 become Bb and Eb in both the chords and the key.
  inputs.accidentals = Accidentals::Flat;
  EXPECT_EQ(name(), "zandiro_Bb-Ebm_Eb-Major_100bpm_20261213-2355.mid");
}

TEST_F(ExportFileName, RestsAndCharactersOutsideTheSafeSetAreHandled) {
  inputs.progression = {chordOf(0, "Rest"), chordOf(0, "m7(no3,5)"), chordOf(0, "Unison")};
  // The comma is dropped from "m7(no3,5)", a rest is named without its root, and Unison becomes
  // "C(unison)".
  EXPECT_EQ(name(), "zandiro_Rest-Cm7(no35)-C(unison)_C-Major_100bpm_20261213-2355.mid");
}

TEST_F(ExportFileName, OnlyTheFirstEightChordsAreNamed) {
  inputs.progression.resize(8, chordOf(2, "Minor"));
  EXPECT_EQ(name(), "zandiro_C-Am-F-G-Dm-Dm-Dm-Dm_C-Major_100bpm_20261213-2355.mid");
  inputs.progression.push_back(chordOf(4, "Minor"));
  // A ninth chord is not named; "-etc" stands for it and any after it.
  EXPECT_EQ(name(), "zandiro_C-Am-F-G-Dm-Dm-Dm-Dm-etc_C-Major_100bpm_20261213-2355.mid");
}

TEST_F(ExportFileName, EmptyProgression) {
  inputs.progression.clear();
  // With no chords the name keeps only the prefix, "-empty" and the extension.
  EXPECT_EQ(name(), "zandiro-empty.mid");
  EXPECT_EQ(name("wav"), "zandiro-empty.wav");
}

TEST(LoopExportFileName, MarksTheFirstPrefixOnly) {
  // Only the first "zandiro_" gains "_loop"; a name without that prefix, like the empty one, comes
  // back unchanged.
  EXPECT_EQ(loopExportFileName("zandiro_C-zandiro_C-Major_100bpm_20261213-2355.wav"),
            "zandiro_loop_C-zandiro_C-Major_100bpm_20261213-2355.wav");
  EXPECT_EQ(loopExportFileName("zandiro-empty.wav"), "zandiro-empty.wav");
}

}  // namespace
}  // namespace zandiro
