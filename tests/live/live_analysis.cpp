/*
 * Helpers for comparing a live recording with a reference recording. readPcm16Wav loads a 16-bit
 * PCM WAV file as mono floats, and firstLoudSample finds the first sample above a level.
 * noteLevelDb measures how strongly one note's frequency sounds. clearestNewPartial picks a
 * frequency that a chord change adds and the old chord lacks. entryShift finds how many samples a
 * live entry sits from the reference entry: it first matches smoothed envelopes of one frequency,
 * built by envelope, then refines with a waveform correlation near that answer. Frequencies come
 * from MIDI note numbers, with note 69 at 440 Hz.
 */
#include "live_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

namespace zandiro::live {

namespace {

// Little-endian reads; the top byte is cast to 32 bits before the shift by 24.
std::uint32_t le32(const unsigned char* at) {
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}
std::uint16_t le16(const unsigned char* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

}  // namespace

// Reads the whole file, checks the RIFF and WAVE tags, then walks the chunks. A "fmt " chunk must
// declare format 1 and 16 bits per sample. The first "data" chunk after it is averaged across
// channels into one float per frame, with -32768 mapping to -1.0. On failure the function returns
// nullopt and puts a message in error.
std::optional<MonoRecording> readPcm16Wav(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = path + " is no WAV file";
    return std::nullopt;
  }
  int channels = 0;
  MonoRecording recording;
  // Chunks one after another; "fmt " before "data".
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = le32(bytes.data() + at + 4);
    const unsigned char* body = bytes.data() + at + 8;
    // A chunk whose size runs past the end of the file is cut to the bytes that are there.
    const std::size_t available = std::min<std::size_t>(size, bytes.size() - at - 8);
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && available >= 16) {
      if (le16(body) != 1 || le16(body + 14) != 16) {
        error = path + " is not 16-bit PCM";
        return std::nullopt;
      }
      channels = le16(body + 2);
      recording.sampleRate = static_cast<int>(le32(body + 4));
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && channels > 0) {
      // The bytes of a partial frame at the end are dropped, so stereo with 10 bytes gives 2
      // frames.
      const std::size_t frames = available / (2 * static_cast<std::size_t>(channels));
      recording.samples.resize(frames);
      for (std::size_t frame = 0; frame < frames; ++frame) {
        double sum = 0;
        for (int side = 0; side < channels; ++side)
          sum += static_cast<std::int16_t>(le16(body + 2 * (frame * channels + side)));
        recording.samples[frame] = static_cast<float>(sum / channels / 32768.0);
      }
      return recording;
    }
    // Chunk bodies are padded to an even length, so an odd size skips one extra byte.
    at += 8 + size + (size & 1);
  }
  error = path + " has no samples";
  return std::nullopt;
}

// Index of the first sample whose magnitude is strictly above threshold, or nullopt when there is
// none.
std::optional<std::size_t> firstLoudSample(const std::vector<float>& samples, float threshold) {
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (std::fabs(samples[i]) > threshold) return i;
  return std::nullopt;
}

double noteLevelDb(const std::vector<float>& samples, std::size_t start, std::size_t count,
                   int sampleRate, int note) {
  // Goertzel at the note's frequency (A4 = 440 Hz); a full-scale sine under
  // the Hann window comes out at amplitude count / 4.
  const double frequency = 440.0 * std::pow(2.0, (note - 69) / 12.0);
  const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / sampleRate);
  double previous = 0, beforePrevious = 0;
  for (std::size_t i = 0; i < count && start + i < samples.size(); ++i) {
    // Hann window over count samples: 0 at both ends and 1 in the middle.
    const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (count - 1));
    const double current = window * samples[start + i] + coefficient * previous - beforePrevious;
    beforePrevious = previous;
    previous = current;
  }
  const double power = previous * previous + beforePrevious * beforePrevious -
                       coefficient * previous * beforePrevious;
  // A full-scale sine reads about 1, which is 0 dB; the 1e-12 floor keeps silence at -240 dB
  // rather than minus infinity.
  const double amplitude = std::sqrt(std::max(power, 0.0)) / (count / 4.0);
  return 20 * std::log10(std::max(amplitude, 1e-12));
}

namespace {

// The smoothing: four running means of 100 ms each. Their response falls
// below -50 dB from 15 Hz off the note, a semitone below 250 Hz.
constexpr double kMeanSeconds = 0.1;
constexpr int kMeans = 4;
// The stretch of envelope compared: from before the entry to the end of its
// smoothed rise.
constexpr double kBeforeSeconds = 0.1;
constexpr double kAfterSeconds = 0.45;
// The waveform match: how far around the envelope's answer, and over which
// stretch after the entry (the fading chord is mostly gone from 50 ms on).
constexpr double kFineRangeSeconds = 0.005;
constexpr double kFineFromSeconds = 0.05;
constexpr double kFineToSeconds = 0.6;

// The smoothed envelope of `note` over samples [from, from + count).
std::vector<double> envelope(const std::vector<float>& samples, std::ptrdiff_t from,
                             std::size_t count, double hz, int sampleRate) {
  // At 48 kHz, mean is 4800 samples, and a count of 26400 gives a span of 45600. Each of the four
  // passes shortens the data by mean - 1, which leaves count + 4 values.
  const auto mean = static_cast<std::size_t>(kMeanSeconds * sampleRate);
  const std::size_t span = count + kMeans * mean;
  const double step = 2 * std::numbers::pi * hz / sampleRate;
  std::vector<double> re(span), im(span);
  for (std::size_t i = 0; i < span; ++i) {
    // Samples outside the recording count as zero, so from may be negative. The mix uses the
    // absolute index at, which keeps the same phase reference whatever from is.
    const std::ptrdiff_t at = from + static_cast<std::ptrdiff_t>(i);
    const double x = at >= 0 && static_cast<std::size_t>(at) < samples.size() ? samples[at] : 0.0;
    re[i] = x * std::cos(step * static_cast<double>(at));
    im[i] = -x * std::sin(step * static_cast<double>(at));
  }
  // Each pass replaces v[i] with the mean of v[i .. i + mean). first keeps v[i] before it is
  // overwritten, and v[i + mean] is still unsmoothed when it is added, because it lies ahead of i.
  for (int pass = 0; pass < kMeans; ++pass) {
    for (std::vector<double>* part : {&re, &im}) {
      double sum = 0;
      std::vector<double>& v = *part;
      for (std::size_t i = 0; i < mean; ++i) sum += v[i];
      const std::size_t out = v.size() - mean + 1;
      for (std::size_t i = 0; i < out; ++i) {
        const double first = v[i];
        v[i] = sum / mean;
        if (i + mean < v.size()) sum += v[i + mean] - first;
      }
      v.resize(out);
    }
  }
  std::vector<double> magnitude(count);
  for (std::size_t i = 0; i < count; ++i) magnitude[i] = std::hypot(re[i], im[i]);
  return magnitude;
}

}  // namespace

EntryShift entryShift(const std::vector<float>& live, std::size_t liveOnset,
                      const std::vector<float>& reference, std::size_t refOnset, double hz,
                      int sampleRate, int maxShift) {
  // At 48 kHz, before is 4800, count is 26400 (550 ms) and lead is 19200.
  const auto before = static_cast<std::ptrdiff_t>(kBeforeSeconds * sampleRate);
  const auto count = static_cast<std::size_t>((kBeforeSeconds + kAfterSeconds) * sampleRate);
  // The smoothing runs forward, so the envelope at i covers the 400 ms after i:
  // start early enough that the entry is inside every compared stretch.
  const auto lead = static_cast<std::ptrdiff_t>(kMeans * kMeanSeconds * sampleRate);
  const std::vector<double> wanted = envelope(
      reference, static_cast<std::ptrdiff_t>(refOnset) - before - lead, count, hz, sampleRate);
  // The live envelope starts maxShift earlier and runs 2·maxShift longer, so every shift in
  // [-maxShift, maxShift] has count values to compare.
  const std::vector<double> heard =
      envelope(live, static_cast<std::ptrdiff_t>(liveOnset) - before - lead - maxShift,
               count + 2 * static_cast<std::size_t>(maxShift), hz, sampleRate);
  // Shift 0 lines the live onset up with the reference onset, and a positive shift moves the live
  // window later. The result is the share of the heard energy that the best-scaled reference
  // leaves unexplained: 0 for a perfect match, 1 when either side is silent.
  const auto misfitAt = [&](int shift) {
    const double* window = heard.data() + (shift + maxShift);
    double cross = 0, own = 0, heardEnergy = 0;
    for (std::size_t i = 0; i < count; ++i) {
      cross += window[i] * wanted[i];
      own += wanted[i] * wanted[i];
      heardEnergy += window[i] * window[i];
    }
    // The best gain g = cross / own leaves heard - g wanted with energy
    // heardEnergy - cross^2 / own.
    return own > 0 && heardEnergy > 0 ? (heardEnergy - cross * cross / own) / heardEnergy : 1.0;
  };
  // The misfit changes smoothly with the shift (the envelopes rise over
  // 400 ms): a coarse pass, then every sample around its best.
  constexpr int kCoarse = 16;
  EntryShift best;
  // The search tries every 16th shift first, then every shift within 16 of the best one, clamped
  // to ±maxShift; each shift it takes sets correlation to 0.
  for (int shift = -maxShift; shift <= maxShift; shift += kCoarse)
    if (const double misfit = misfitAt(shift); misfit < best.misfit) best = {shift, misfit, 0};
  const int centre = best.shift;
  for (int shift = std::max(-maxShift, centre - kCoarse);
       shift <= std::min(maxShift, centre + kCoarse); ++shift)
    if (const double misfit = misfitAt(shift); misfit < best.misfit) best = {shift, misfit, 0};

  // The waveforms, near the envelope's answer.
  const auto fineFrom = static_cast<std::size_t>(kFineFromSeconds * sampleRate);
  const auto fineCount = static_cast<std::size_t>((kFineToSeconds - kFineFromSeconds) * sampleRate);
  const int fineRange = static_cast<int>(kFineRangeSeconds * sampleRate);
  const std::size_t refStart = refOnset + fineFrom;
  // Without 600 ms of reference after the onset, the envelope answer stands.
  if (refStart + fineCount > reference.size()) return best;
  double refEnergy = 0;
  for (std::size_t i = 0; i < fineCount; ++i)
    refEnergy += double(reference[refStart + i]) * reference[refStart + i];
  const int coarse = best.shift;
  // Tries every shift within ±5 ms (240 samples at 48 kHz) of the envelope answer, comparing 550
  // ms of waveform starting 50 ms after each onset; live windows that leave the recording are
  // skipped.
  for (int shift = coarse - fineRange; shift <= coarse + fineRange; ++shift) {
    const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(liveOnset + fineFrom) + shift;
    if (from < 0 || static_cast<std::size_t>(from) + fineCount > live.size()) continue;
    double product = 0, liveEnergy = 0;
    for (std::size_t i = 0; i < fineCount; ++i) {
      const double x = live[static_cast<std::size_t>(from) + i];
      product += x * reference[refStart + i];
      liveEnergy += x * x;
    }
    if (refEnergy <= 0 || liveEnergy <= 0) continue;
    // A shift is taken only when its correlation beats best.correlation, which the envelope passes
    // leave at 0 when they take a shift. So unless some shift correlates positively, the envelope
    // shift is kept.
    const double correlation = product / std::sqrt(refEnergy * liveEnergy);
    if (correlation > best.correlation) {
      best.correlation = correlation;
      best.shift = shift;
    }
  }
  return best;
}

// Only notes of after that are not in before count as new. For each, harmonics 1, 3 and 5 are
// tried, and the one farthest in Hz from every harmonic 1, 3, 5 and 7 of the old notes is
// returned. With no new notes the result is the first after note's fundamental, or 0 when after is
// empty. With before empty, every candidate ties at 1e9 and the first new note's fundamental wins,
// because only a strictly wider gap replaces it.
double clearestNewPartial(const std::vector<int>& before, const std::vector<int>& after) {
  auto hzOf = [](int note, int harmonic) {
    // For note 69, harmonic 3 is 1320 Hz.
    return harmonic * 440.0 * std::pow(2.0, (note - 69) / 12.0);
  };
  double clearest = after.empty() ? 0 : hzOf(after.front(), 1);
  double widest = -1;
  for (int note : after) {
    if (std::find(before.begin(), before.end(), note) != before.end()) continue;  // held over
    for (int harmonic : {1, 3, 5}) {
      const double hz = hzOf(note, harmonic);
      double nearest = 1e9;
      for (int old : before)
        for (int oldHarmonic : {1, 3, 5, 7})
          nearest = std::min(nearest, std::fabs(hz - hzOf(old, oldHarmonic)));
      if (nearest > widest) {
        widest = nearest;
        clearest = hz;
      }
    }
  }
  return clearest;
}

}  // namespace zandiro::live
