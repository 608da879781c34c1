/*
 * Tests the live-analysis functions on signals made here. chordChange synthesises triangle-wave
 * block-chord changes at 48 kHz, which go through clearestNewPartial and entryShift. A chord of
 * summed sines checks how well noteLevelDb separates neighbouring semitones. The WavFile fixture
 * writes small RIFF files to one temporary path, removed after each test, to check how
 * readPcm16Wav averages channels and refuses other formats.
 */
#include "live_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace zandiro::live {
namespace {

constexpr int kRate = 48000;

// Equal-tempered pitch with note 69 at 440 Hz, e.g. note 57 gives 220 Hz.
double frequencyOf(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Triangle notes entering with a 20 ms linear attack at `onset`, over a
// sustained chord that is let go there: the shape of a block-chord change.
std::vector<float> chordChange(std::size_t onset, const std::vector<int>& before,
                               const std::vector<int>& after, std::size_t length) {
  std::vector<float> out(length, 0.0f);
  auto triangle = [](double phase) {
    // phase - floor(phase + 0.5) is the signed distance to the nearest whole cycle, in [-0.5,
    // 0.5), so the result runs -1 at phase 0, 0 at 0.25 and 1 at 0.5.
    return 2 * std::fabs(2 * (phase - std::floor(phase + 0.5))) - 1;
  };
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double sum = 0;
    // Before the onset the old chord holds at full level; after it, it decays with a 60 ms time
    // constant, to 1/e at 60 ms.
    const double release =
        i < onset ? 1 : std::exp(-(static_cast<double>(i - onset) / kRate) / 0.06);
    for (int note : before) sum += 0.2 * release * triangle(frequencyOf(note) * t);
    if (i >= onset) {
      // The new notes' phase counts from their own onset, so moving the onset moves their waveform
      // as a whole. The old chord uses absolute time and stays where it is.
      const double since = static_cast<double>(i - onset) / kRate;
      for (int note : after)
        sum += 0.2 * std::min(1.0, since / 0.02) * triangle(frequencyOf(note) * since);
    }
    out[i] = static_cast<float>(sum);
  }
  return out;
}

// The checker's verdict hangs on this: a chord whose entry moved by `shift`
// samples (while the chord before it sounds on unmoved until then) is found
// moved by exactly that much, early or late, just inside or just outside
// 1 ms, and farther than one period of the chord's notes together.
TEST(LiveAnalysis, FindsHowFarAChordEntryMoved) {
  struct Change {
    std::vector<int> before, after;
  };
  const std::size_t onset = 24000;
  for (const Change& change : {Change{{48, 52, 55}, {57, 60, 64}},
                               Change{{53, 57, 60}, {55, 59, 62}}, Change{{}, {48, 52, 55}}}) {
    const auto reference = chordChange(onset, change.before, change.after, 72000);
    // At 48 kHz, 1 ms is 48 samples, so 48 and 49 sit just inside and just outside the 1 ms
    // tolerance. 1400 stays within the 1440-sample search range passed below.
    for (int shift : {-400, -49, -1, 0, 1, 48, 49, 250, 1400}) {
      const auto live = chordChange(onset + shift, change.before, change.after, 72000);
      const double hz = clearestNewPartial(change.before, change.after);
      SCOPED_TRACE(testing::Message() << "shift " << shift << " at " << hz << " Hz");
      // Both onsets are the reference's, so the found shift must be all of `shift`.
      const EntryShift found = entryShift(live, onset, reference, onset, hz, kRate, 1440);
      EXPECT_EQ(found.shift, shift);
      EXPECT_LT(found.misfit, 1e-3);
      EXPECT_GT(found.correlation, 0.95);
    }
  }
}

// A note that never enters leaves an envelope that fits nothing; another
// chord entering on time is not the same sound.
TEST(LiveAnalysis, AWrongChordDoesNotFit) {
  const auto reference = chordChange(24000, {48, 52, 55}, {57, 60, 64}, 72000);
  const auto missing = chordChange(24000, {48, 52, 55}, {57, 60}, 72000);
  // Timed on note 64's fundamental, which never enters in `missing`, so the envelope can fit
  // nothing.
  EXPECT_GT(entryShift(missing, 24000, reference, 24000, frequencyOf(64), kRate, 1440).misfit, 0.1);
  const auto other = chordChange(24000, {48, 52, 55}, {57, 60, 65}, 72000);
  // Timed on 57, which enters in both; only the waveform correlation can tell the 65 from the 64.
  EXPECT_LT(entryShift(other, 24000, reference, 24000, frequencyOf(57), kRate, 1440).correlation,
            0.9);
}

// The partial chosen is a new note's, and farther from the fading chord's
// partials than any other new one.
TEST(LiveAnalysis, ClearestNewPartialBelongsToANewNote) {
  struct Case {
    std::vector<int> before, after;
  };
  for (const Case& c : {Case{{48, 52, 55}, {57, 60, 64}}, Case{{53, 57, 60}, {55, 59, 62}},
                        Case{{60, 64}, {60, 64, 67}}, Case{{}, {48, 52, 55}}}) {
    const double hz = clearestNewPartial(c.before, c.after);
    bool fromNewNote = false;
    for (int note : c.after)
      for (int harmonic : {1, 3, 5})
        if (std::fabs(hz - harmonic * frequencyOf(note)) < 1e-6)
          fromNewNote = std::find(c.before.begin(), c.before.end(), note) == c.before.end();
    EXPECT_TRUE(fromNewNote) << hz;
  }
}

TEST(LiveAnalysis, NoteLevelsSeparateNeighbouringSemitones) {
  std::vector<float> chord(kRate);
  for (std::size_t i = 0; i < chord.size(); ++i)
    for (int note : {57, 60, 64})
      chord[i] +=
          static_cast<float>(0.25 * std::sin(2 * std::numbers::pi * frequencyOf(note) * i / kRate));
  // A 0.25-amplitude sine sits about 12.04 dB under a full-scale one.
  const double full = 20 * std::log10(0.25);
  struct Case {
    int note;
    bool sounding;
  };
  for (const Case& c : {Case{57, true}, Case{60, true}, Case{64, true}, Case{56, false},
                        Case{58, false}, Case{59, false}, Case{61, false}, Case{65, false}}) {
    SCOPED_TRACE(c.note);
    const double level = noteLevelDb(chord, 0, chord.size(), kRate, c.note);
    if (c.sounding)
      EXPECT_NEAR(level, full, 0.5);
    else
      EXPECT_LT(level, full - 40);
  }
}

TEST(LiveAnalysis, FirstLoudSampleSkipsQuietNoise) {
  std::vector<float> samples(1000, 0.0f);
  // This sample sits at 5e-5, under the 1e-4 threshold, so it is skipped. The sample at 700 counts
  // by its magnitude, though it is negative.
  samples[10] = 5e-5f;
  samples[700] = -0.5f;
  EXPECT_EQ(firstLoudSample(samples, 1e-4f), 700u);
  EXPECT_EQ(firstLoudSample(std::vector<float>(100, 0.0f), 1e-4f), std::nullopt);
}

class WavFile : public ::testing::Test {
 protected:
  std::string path = ::testing::TempDir() + "live_analysis_test.wav";
  void TearDown() override { std::remove(path.c_str()); }

  void write(std::uint16_t format, std::uint16_t channels, std::uint16_t bits,
             const std::vector<std::int16_t>& samples) {
    auto le = [](std::ofstream& out, std::uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    std::ofstream out(path, std::ios::binary);
    // The byte count assumes two bytes per sample whatever `bits` says. Header fields and data are
    // written little-endian, as RIFF requires.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk and 8
    // for the data header (36 in all), plus the data.
    le(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    le(out, 16, 4);
    le(out, format, 2);
    le(out, channels, 2);
    le(out, kRate, 4);
    le(out, kRate * channels * bits / 8, 4);
    le(out, channels * bits / 8, 2);
    le(out, bits, 2);
    out << "data";
    le(out, dataBytes, 4);
    for (std::int16_t s : samples) le(out, static_cast<std::uint16_t>(s), 2);
  }
};

TEST_F(WavFile, StereoFramesAreAveraged) {
  // Frames (16384, 0), (-32768, -32768) and (100, -100) average to 8192, -32768 and 0. Scaled by
  // 1/32768, these give the 0.25, -1 and 0 checked below.
  write(1, 2, 16, {16384, 0, -32768, -32768, 100, -100});
  std::string error;
  const auto read = readPcm16Wav(path, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->sampleRate, kRate);
  ASSERT_EQ(read->samples.size(), 3u);
  EXPECT_FLOAT_EQ(read->samples[0], 0.25f);
  EXPECT_FLOAT_EQ(read->samples[1], -1.0f);
  EXPECT_FLOAT_EQ(read->samples[2], 0.0f);
}

TEST_F(WavFile, OtherFormatsAreRefusedWithAReason) {
  std::string error;
  write(3, 1, 32, {0, 0});
  EXPECT_FALSE(readPcm16Wav(path, error));
  EXPECT_NE(error.find("16-bit PCM"), std::string::npos);
  // Overwrites the WAV with plain text, so there is no RIFF header to find.
  std::ofstream(path) << "not audio";
  EXPECT_FALSE(readPcm16Wav(path, error));
  EXPECT_NE(error.find("no WAV"), std::string::npos);
}

}  // namespace
}  // namespace zandiro::live
