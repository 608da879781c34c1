// live_check: judges a live recording against the offline render of the same
// progression.
//
//   live_check LIVE.wav REFERENCE.wav CHORD_SECONDS NOTES...
//
// NOTES gives each chord's MIDI notes, comma-separated ("48,52,55"). For each
// chord it checks that its notes sound and nothing else does, and that it
// starts on its beat: within 1 ms of first onset + index x CHORD_SECONDS. The
// offline render (whose every note sits on its sample) gives the shape the
// start is matched against. Exit 0 when every check holds, 1 otherwise.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "live_analysis.h"

using zandiro::live::MonoRecording;

namespace {

// Sound starts where the signal first leaves 16-bit silence by a few steps.
constexpr float kSilence = 3.0f / 32768;
// How far from its beat a chord's entry is looked for.
constexpr double kSearchSeconds = 0.1;
// Beyond these the recording is not the reference's sound at all.
constexpr double kMostMisfit = 0.02;
constexpr double kLeastCorrelation = 0.95;
// The steady part of a chord, for its pitches: after the attack and decay,
// before the next chord.
constexpr double kSteadyFromSeconds = 0.25;
constexpr double kSteadyBeforeEndSeconds = 0.1;
// A chord note is at most this far below the chord's loudest note, and every
// other note near the chord at least this far below its quietest.
constexpr double kNoteSpreadDb = 12;
constexpr double kForeignMarginDb = 12;
constexpr int kNeighbourhood = 12;  // semitones around the chord searched for foreign notes

std::vector<int> parseNotes(const std::string& text) {
  std::vector<int> notes;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) notes.push_back(std::stoi(item));
  return notes;
}

std::optional<MonoRecording> load(const std::string& path) {
  std::string error;
  auto recording = zandiro::live::readPcm16Wav(path, error);
  if (!recording) std::cerr << "live_check: " << error << "\n";
  return recording;
}

// Checks the pitches of one chord over its steady part; prints the levels.
bool pitchesHold(const MonoRecording& live, std::size_t start, std::size_t count,
                 const std::vector<int>& notes) {
  double loudest = -1e9, quietest = 1e9;
  std::cout << "  notes:";
  for (int note : notes) {
    const double level =
        zandiro::live::noteLevelDb(live.samples, start, count, live.sampleRate, note);
    loudest = std::max(loudest, level);
    quietest = std::min(quietest, level);
    std::cout << " " << note << "=" << std::fixed << std::setprecision(1) << level << "dB";
  }
  std::cout << "\n";
  bool ok = loudest - quietest <= kNoteSpreadDb;
  if (!ok) std::cout << "  FAIL: a chord note is " << loudest - quietest << " dB under another\n";
  const auto [low, high] = std::minmax_element(notes.begin(), notes.end());
  for (int note = *low - kNeighbourhood; note <= *high + kNeighbourhood; ++note) {
    if (std::find(notes.begin(), notes.end(), note) != notes.end()) continue;
    const double level =
        zandiro::live::noteLevelDb(live.samples, start, count, live.sampleRate, note);
    if (level > quietest - kForeignMarginDb) {
      std::cout << "  FAIL: note " << note << " sounds at " << level << " dB, not in the chord\n";
      ok = false;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: live_check LIVE.wav REFERENCE.wav CHORD_SECONDS NOTES...\n";
    return 1;
  }
  const auto live = load(argv[1]);
  const auto reference = load(argv[2]);
  if (!live || !reference) return 1;
  if (live->sampleRate != reference->sampleRate) {
    std::cerr << "live_check: the recording is at " << live->sampleRate << " Hz, the reference at "
              << reference->sampleRate << " Hz\n";
    return 1;
  }
  const int rate = live->sampleRate;
  const auto chordSamples = static_cast<std::size_t>(std::lround(std::stod(argv[3]) * rate));
  std::vector<std::vector<int>> chords;
  for (int i = 4; i < argc; ++i) chords.push_back(parseNotes(argv[i]));

  const auto liveFirst = zandiro::live::firstLoudSample(live->samples, kSilence);
  const auto refFirst = zandiro::live::firstLoudSample(reference->samples, kSilence);
  if (!liveFirst || !refFirst) {
    std::cout << "FAIL: the " << (liveFirst ? "reference" : "recording") << " is silent\n";
    return 1;
  }
  const int search = static_cast<int>(kSearchSeconds * rate);
  const int tolerance = static_cast<int>(std::lround(0.001 * rate));

  bool ok = true;
  int firstShift = 0;
  for (std::size_t k = 0; k < chords.size(); ++k) {
    // Each chord's entry is timed on the partial of a new note that the
    // fading chord before it blurs least, against the same partial's entry in
    // the reference; the first chord's shift is the zero every other is
    // measured from.
    const double hz =
        zandiro::live::clearestNewPartial(k ? chords[k - 1] : std::vector<int>{}, chords[k]);
    const zandiro::live::EntryShift entry =
        zandiro::live::entryShift(live->samples, *liveFirst + k * chordSamples, reference->samples,
                                  *refFirst + k * chordSamples, hz, rate, search);
    if (k == 0) firstShift = entry.shift;
    const int offset = entry.shift - firstShift;
    std::cout << "chord " << k + 1 << ": onset " << std::showpos << offset << std::noshowpos
              << " samples from its beat (timed at " << std::fixed << std::setprecision(1) << hz
              << " Hz, misfit " << std::scientific << std::setprecision(2) << entry.misfit
              << std::defaultfloat << ", correlation " << std::setprecision(4) << entry.correlation
              << ")\n";
    if (entry.misfit > kMostMisfit || entry.correlation < kLeastCorrelation) {
      std::cout << "  FAIL: the chord does not enter as it does in the reference\n";
      ok = false;
    } else if (std::abs(offset) > tolerance) {
      std::cout << "  FAIL: more than " << tolerance << " samples (1 ms) off its beat\n";
      ok = false;
    }
    const std::size_t onset =
        *liveFirst + k * chordSamples + static_cast<std::size_t>(std::max(0, offset));
    const auto steadyStart = onset + static_cast<std::size_t>(kSteadyFromSeconds * rate);
    const auto steadyCount =
        chordSamples -
        static_cast<std::size_t>((kSteadyFromSeconds + kSteadyBeforeEndSeconds) * rate);
    if (steadyStart + steadyCount > live->samples.size()) {
      std::cout << "  FAIL: the recording ends before the chord does\n";
      ok = false;
      continue;
    }
    ok = pitchesHold(*live, steadyStart, steadyCount, chords[k]) && ok;
  }
  std::cout << (ok ? "PASS" : "FAIL") << "\n";
  return ok ? 0 : 1;
}
