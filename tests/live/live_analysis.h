#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zandiro::live {

// A 16-bit PCM WAV as one channel (the sides averaged).
struct MonoRecording {
  int sampleRate = 0;
  std::vector<float> samples;
};

// The file at `path`, or the reason it is not a 16-bit PCM WAV.
std::optional<MonoRecording> readPcm16Wav(const std::string& path, std::string& error);

// The first sample louder than `threshold`: where sound starts after silence.
std::optional<std::size_t> firstLoudSample(const std::vector<float>& samples, float threshold);

// The level in dB (0 = a full-scale sine) of an equal-tempered MIDI note over
// samples [start, start + count), measured under a Hann window.
double noteLevelDb(const std::vector<float>& samples, std::size_t start, std::size_t count,
                   int sampleRate, int note);

// How far a chord's entry in `live` near liveOnset is moved against its entry
// in `reference` at refOnset, in samples (-maxShift..maxShift), in two steps.
// First the amplitude envelope of one new partial at `hz` (the signal turned
// down to 0 Hz there and smoothed over 400 ms, which keeps steady tones 15 Hz
// away out by more than 50 dB) is slid over the reference's and scaled to fit:
// unambiguous, but only to a few milliseconds. Then the waveforms themselves
// are matched within 5 ms of that, over the half second after the entry where
// the new chord outweighs the fading one: exact to the sample. `misfit` is
// what the envelope fit leaves (0 = the same rise), `correlation` the
// waveforms' normalised correlation (1 = the same sound).
struct EntryShift {
  int shift = 0;
  double misfit = 1;
  double correlation = 0;
};
EntryShift entryShift(const std::vector<float>& live, std::size_t liveOnset,
                      const std::vector<float>& reference, std::size_t refOnset, double hz,
                      int sampleRate, int maxShift);

// The frequency of the partial (fundamental, 3rd or 5th harmonic: the
// voices are triangles, odd harmonics only) of a note of `after` that lies
// farthest from every partial of `before` up to the 7th: the one whose entry
// the fading chord before blurs least.
double clearestNewPartial(const std::vector<int>& before, const std::vector<int>& after);

}  // namespace zandiro::live
