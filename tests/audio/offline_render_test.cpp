/*
 * Checks renderNotes and renderProgressionAudio on inputs from inputsOf, which turns the loop
 * brackets off unless a test turns them on. Spectral tests take the strongest peaks of a
 * Hann-windowed FFT and compare them with chord fundamentals; other tests check the output's peak
 * level, its length, the bracketed range, how arpeggio steps restart or run on across chords, that
 * steps keep each chord's own grid, and that a zero sample rate throws. Expected times use 0.6 s
 * per beat (100 BPM) wherever a test leaves bpm unset.
 */
#include "audio/offline_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "audio/real_fft.h"
#include "audio/synth_patch.h"
#include "playback_test_support.h"

namespace zandiro {
namespace {

using testing::chordOf;
using Notes = std::vector<int>;

// With brackets off, the whole progression renders, whatever the loop fields hold.
ExportInputs inputsOf(Progression progression, ArpSettings arp = {}) {
  ExportInputs inputs;
  inputs.progression = std::move(progression);
  inputs.arp = arp;
  inputs.loopBracketsEnabled = false;
  return inputs;
}

Notes renderedNotes(const std::vector<RenderNote>& rendered) {
  Notes notes;
  for (const RenderNote& n : rendered) notes.push_back(n.note);
  return notes;
}

// The frequencies of the strongest local maxima of a Hann-windowed spectrum.
std::vector<double> strongestPeaks(const std::vector<float>& samples, int from, int sampleRate,
                                   size_t count) {
  // 32768 points give bins of 48000/32768 ≈ 1.46 Hz, finer than the 2 Hz tolerance; samples.at
  // throws if fewer than from + 32768 samples exist.
  constexpr int kSize = 1 << 15;
  std::vector<float> window(kSize);
  for (int i = 0; i < kSize; ++i)
    window[i] = samples.at(from + i) * 0.5f * (1 - std::cos(2 * std::numbers::pi * i / kSize));
  RealFft fft(kSize);
  std::vector<float> re(kSize / 2), im(kSize / 2), magnitude(kSize / 2);
  fft.forward(window.data(), re.data(), im.data());
  for (int k = 1; k < kSize / 2; ++k) magnitude[k] = std::hypot(re[k], im[k]);
  std::vector<int> peaks;
  // magnitude[0] stays zero and the scan starts at 2, so each candidate has neighbours on both
  // sides.
  for (int k = 2; k + 1 < kSize / 2; ++k)
    if (magnitude[k] > magnitude[k - 1] && magnitude[k] >= magnitude[k + 1]) peaks.push_back(k);
  std::sort(peaks.begin(), peaks.end(), [&](int a, int b) { return magnitude[a] > magnitude[b]; });
  std::vector<double> frequencies;
  for (size_t i = 0; i < count && i < peaks.size(); ++i)
    frequencies.push_back(static_cast<double>(peaks[i]) * sampleRate / kSize);
  // Sorted ascending to line up index by index with the ascending triad.
  std::sort(frequencies.begin(), frequencies.end());
  return frequencies;
}

TEST(OfflineRender, CMajorTriadPeaksAtItsThreeFundamentals) {
  Chord c;  // C major, close position
  c.octave = 5;
  const Notes triad = notesOf(c);
  ASSERT_EQ(triad, (Notes{60, 64, 67}));
  const SampleBuffer wav = renderProgressionAudio(inputsOf({c}), 48000);
  ASSERT_EQ(wav.channels.size(), 2u);
  for (const auto& channel : wav.channels) {
    // Starts 9600 samples (0.2 s) in, past the onset.
    const std::vector<double> peaks = strongestPeaks(channel, 9600, 48000, 3);
    ASSERT_EQ(peaks.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(peaks[i], noteFrequency(triad[i]), 2.0);
  }
}

TEST(OfflineRender, LoudDenseChordsStayWithinHalfADecibelOfTheCeiling) {
  const double ceiling = std::pow(10.0, (-1 + 0.5) / 20);
  ArpSettings stack;
  stack.mode = ArpMode::Stack;
  stack.rate = ArpRate::Sixteenth;
  // Renders both block chords and a Stack arpeggio.
  for (const ArpSettings& arp : {ArpSettings{}, stack}) {
    const SampleBuffer wav = renderProgressionAudio(
        inputsOf({chordOf({36, 40, 43, 48, 52, 55, 60, 64}), chordOf({41, 45, 48, 53, 57, 60, 65})},
                 arp),
        44100);
    for (const auto& channel : wav.channels) {
      float peak = 0;
      for (float s : channel) peak = std::max(peak, std::abs(s));
      EXPECT_LE(peak, ceiling) << arpModeName(arp.mode);
      // Requiring more than 0.5 checks that the chords are not merely quiet.
      EXPECT_GT(peak, 0.5f) << arpModeName(arp.mode);
    }
  }
}

TEST(OfflineRender, LastsTheRangePlusAOneAndAHalfSecondTail) {
  struct Case {
    Progression progression;
    int bpm;
    bool brackets;
    int loopStart, loopEnd;
    double seconds;
  };
  // 4 beats at 100 BPM last 2.4 s, 7 at 120 last 3.5 s, the range [2, 6) is 4 beats; the empty
  // range renders 0.1 beat, 0.06 s, so 1.56 s is 74880 samples.
  const Case cases[] = {
      {{chordOf({60}, 4)}, 100, false, 0, 16, 2.4 + 1.5},
      {{chordOf({60}, 4), chordOf({62}, 3)}, 120, false, 0, 16, 3.5 + 1.5},
      {{chordOf({60}, 4), chordOf({62}, 4)}, 100, true, 2, 6, 2.4 + 1.5},
      {{chordOf({60}, 4)}, 100, true, 3, 3, 0.1 * 0.6 + 1.5},  // an empty range: 0.1 beat
  };
  for (const Case& c : cases) {
    ExportInputs inputs = inputsOf(c.progression);
    inputs.bpm = c.bpm;
    inputs.loopBracketsEnabled = c.brackets;
    inputs.loopStart = c.loopStart;
    inputs.loopEnd = c.loopEnd;
    const SampleBuffer wav = renderProgressionAudio(inputs, 48000);
    EXPECT_EQ(wav.sampleRate, 48000);
    EXPECT_EQ(wav.channels[0].size(), static_cast<size_t>(std::llround(c.seconds * 48000)));
    EXPECT_EQ(wav.channels[1].size(), wav.channels[0].size());
  }
}

TEST(OfflineRender, TheLoopRangeRendersOnlyTheBracketedBeats) {
  ExportInputs inputs =
      inputsOf({chordOf({60, 64, 67}), chordOf({62, 65, 69}), chordOf({64, 67, 71})});
  inputs.loopBracketsEnabled = true;
  // With 4-beat chords, [4, 8) covers only the second chord, which then starts at 0 s and lasts
  // 0.98 of 4 × 0.6 s.
  inputs.loopStart = 4;
  inputs.loopEnd = 8;
  const std::vector<RenderNote> rendered = renderNotes(inputs);
  EXPECT_EQ(renderedNotes(rendered), (Notes{62, 65, 69}));
  for (const RenderNote& n : rendered) {
    EXPECT_DOUBLE_EQ(n.start, 0);
    EXPECT_DOUBLE_EQ(n.duration, 0.98 * 4 * 0.6);
  }
  // The audio holds nothing of the chords outside: only D minor's fundamentals.
  const SampleBuffer wav = renderProgressionAudio(inputs, 48000);
  const std::vector<double> peaks = strongestPeaks(wav.channels[0], 4800, 48000, 3);
  // D4, F4 and A4.
  const double expected[] = {293.66, 349.23, 440.0};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(peaks.at(i), expected[i], 2.0);
}

TEST(OfflineRender, StepsRestartPerChordWithRetriggerAndCountOnWithFreeRun) {
  struct Case {
    bool retrigger;
    Notes notes;
  };
  // Eighths over two 4-beat chords, range [2, 6): the second half of the first
  // chord (its steps 4..7) and the first half of the second (steps 0..3).
  const Case cases[] = {
      {true, {64, 67, 60, 64, 62, 65, 69, 62}},
      {false, {64, 67, 60, 64, 69, 62, 65, 69}},  // the second chord goes on from step 8
  };
  for (const Case& c : cases) {
    ArpSettings arp;
    arp.mode = ArpMode::Up;
    arp.retrigger = c.retrigger;
    ExportInputs inputs = inputsOf({chordOf({60, 64, 67}), chordOf({62, 65, 69})}, arp);
    inputs.loopBracketsEnabled = true;
    inputs.loopStart = 2;
    inputs.loopEnd = 6;
    const std::vector<RenderNote> rendered = renderNotes(inputs);
    EXPECT_EQ(renderedNotes(rendered), c.notes) << c.retrigger;
    for (size_t i = 0; i < rendered.size(); ++i) {
      // An eighth is 0.5 beat, 0.3 s; each note sounds 0.9 of it.
      EXPECT_NEAR(rendered[i].start, 0.3 * i, 1e-9) << i;
      EXPECT_NEAR(rendered[i].duration, 0.9 * 0.3, 1e-9) << i;
    }
  }
}

TEST(OfflineRender, StepsSitOnTheChordsOwnGridAndAreNotCut) {
  ArpSettings arp;
  arp.mode = ArpMode::Stack;
  arp.rate = ArpRate::Quarter;
  // Steps fall at beats 0 (two notes), 1 and 2.5 (the 3-beat chord), nothing in the rest at 4 to
  // 6, and beat 6: five notes.
  arp.dotted = true;  // 1.5 beats: one step over a 1-beat chord, two over a 2-beat one
  const std::vector<RenderNote> rendered = renderNotes(inputsOf(
      {chordOf({60, 64}, 1), chordOf({62}, 3), testing::restOf(2), chordOf({65}, 1)}, arp));
  ASSERT_EQ(rendered.size(), 2u + 2 + 1);
  // 0.81 s, longer than its 1-beat chord's 0.6 s.
  EXPECT_DOUBLE_EQ(rendered[1].duration, 0.9 * 1.5 * 0.6);  // past the chord's end
  EXPECT_DOUBLE_EQ(rendered[2].start, 1 * 0.6);
  EXPECT_DOUBLE_EQ(rendered[3].start, 2.5 * 0.6);
  EXPECT_DOUBLE_EQ(rendered[4].start, 6 * 0.6);  // after the rest's silence
}

TEST(OfflineRender, RefusesSampleRatesNoDeviceHas) {
  // Sample rate zero throws std::invalid_argument rather than rendering.
  EXPECT_THROW(renderProgressionAudio(inputsOf({chordOf({60})}), 0), std::invalid_argument);
}

}  // namespace
}  // namespace zandiro
