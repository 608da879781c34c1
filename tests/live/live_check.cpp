// live_check: judges a live recording against the offline render of the same
// progression.
//
//   live_check [--beat-zero SAMPLE] [--stopped-at SAMPLE] [--midi NOTES.txt MIDI_ZERO]
//              LIVE.wav REFERENCE.wav CHORD_SECONDS NOTES...
//
// NOTES gives each chord's MIDI notes, comma-separated ("48,52,55"). For each
// chord it checks that its notes sound and nothing else does, and that it
// starts on its beat: within 1 ms of first onset + index x CHORD_SECONDS. The
// offline render (whose every note sits on its sample) gives the shape the
// start is matched against.
//
// With --beat-zero the beats are a host's: the reference's first sample is
// the recording's SAMPLE, each chord is timed against that rather than
// against the first chord, and nothing may sound before it. With
// --stopped-at the host stopped at SAMPLE: the sound before it must end
// soon after. --midi reads the note-ons and note-offs sent alongside
// ("SAMPLE on|off NOTE" a line): each chord's notes, and no other, start
// exactly on its beat counted from MIDI_ZERO; with --stopped-at the chords
// come round again up to the stop, and every note ends with it.
//
// Exit 0 when every check holds, 2 when the recording is silent (a fault no
// late cycle explains), 1 otherwise.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "live_analysis.h"

using zandiro::live::MonoRecording;

namespace {

// Sound starts where the signal first leaves 16-bit silence by a few steps.
constexpr float kSilence = 3.0f / 32768;
// The exit status of a silent recording.
constexpr int kSilentExit = 2;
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
// After the host stops, the notes are released and the reverb rings out: the
// sound falls this far within kReleaseSeconds, and is silence after
// kSilentAfterSeconds.
constexpr double kReleaseSeconds = 1.0;
constexpr double kReleaseDropDb = 40;
constexpr double kSilentAfterSeconds = 2.5;
constexpr double kBeforeStopSeconds = 0.25;  // what sounded when the host stopped
// The notes end in the block the stop comes in: within one of JACK's usual
// periods.
constexpr long kStopMidiSamples = 256;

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

struct NoteEvent {
  long at = 0;
  bool on = false;
  int note = 0;
};

std::optional<std::vector<NoteEvent>> readNotes(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "live_check: cannot read " << path << "\n";
    return std::nullopt;
  }
  std::vector<NoteEvent> events;
  long at = 0;
  std::string kind;
  int note = 0;
  while (in >> at >> kind >> note) events.push_back({at, kind == "on", note});
  return events;
}

// Each chord's notes start on its beat, every one of them and no other; with
// a stop, nothing is left sounding after it.
bool notesHold(const std::vector<NoteEvent>& events, long zero, long chordSamples,
               const std::vector<std::vector<int>>& chords, std::optional<long> stoppedAt) {
  bool ok = true;
  // The progression loops while the host rolls: up to the stop, the chords
  // come round again.
  const long end = stoppedAt ? *stoppedAt : zero + static_cast<long>(chords.size()) * chordSamples;
  for (std::size_t k = 0; zero + static_cast<long>(k) * chordSamples < end; ++k) {
    const long beat = zero + static_cast<long>(k) * chordSamples;
    std::vector<int> started;
    for (const NoteEvent& event : events) {
      if (!event.on || event.at < beat - chordSamples / 2 || event.at >= beat + chordSamples / 2)
        continue;
      started.push_back(event.note);
      if (event.at != beat) {
        std::cout << "  FAIL: MIDI note " << event.note << " of chord " << k + 1 << " starts "
                  << event.at - beat << " samples from its beat\n";
        ok = false;
      }
    }
    std::sort(started.begin(), started.end());
    std::vector<int> wanted = chords[k % chords.size()];
    std::sort(wanted.begin(), wanted.end());
    std::cout << "chord " << k + 1 << ": MIDI notes on";
    for (int note : started) std::cout << " " << note;
    std::cout << "\n";
    if (started != wanted) {
      std::cout << "  FAIL: not the chord's notes\n";
      ok = false;
    }
  }
  if (stoppedAt) {
    std::vector<int> sounding(128, 0);
    for (const NoteEvent& event : events) {
      if (event.at > *stoppedAt + kStopMidiSamples) break;
      if (event.note >= 0 && event.note < 128) sounding[event.note] += event.on ? 1 : -1;
    }
    for (int note = 0; note < 128; ++note) {
      if (sounding[note] > 0) {
        std::cout << "  FAIL: MIDI note " << note << " is still on after the stop\n";
        ok = false;
      }
    }
  }
  return ok;
}

double peakDb(const std::vector<float>& samples, std::size_t start, std::size_t end) {
  float peak = 0;
  for (std::size_t i = start; i < std::min(end, samples.size()); ++i)
    peak = std::max(peak, std::abs(samples[i]));
  return 20 * std::log10(std::max(peak, 1e-9f));
}

// The sound that played when the host stopped fades within the release time
// and is gone soon after.
bool soundEndsAfterStop(const MonoRecording& live, std::size_t stop) {
  const int rate = live.sampleRate;
  const auto seconds = [rate](double s) { return static_cast<std::size_t>(s * rate); };
  if (stop < seconds(kBeforeStopSeconds) ||
      stop + seconds(kSilentAfterSeconds) > live.samples.size()) {
    std::cout << "FAIL: the recording does not reach " << kSilentAfterSeconds
              << " s after the stop\n";
    return false;
  }
  const double before = peakDb(live.samples, stop - seconds(kBeforeStopSeconds), stop);
  const double released =
      peakDb(live.samples, stop + seconds(kReleaseSeconds), live.samples.size());
  std::size_t end = live.samples.size();
  while (end > stop && std::abs(live.samples[end - 1]) <= kSilence) --end;
  const double endsAfter = static_cast<double>(end - stop) / rate;
  std::cout << "after the stop: " << std::fixed << std::setprecision(1) << before
            << " dB before it, " << released << " dB from " << kReleaseSeconds
            << " s after it, silent " << std::setprecision(3) << endsAfter << " s after it\n";
  bool ok = true;
  if (before < released + kReleaseDropDb) {
    std::cout << "  FAIL: the sound has not fallen by " << kReleaseDropDb << " dB "
              << kReleaseSeconds << " s after the stop\n";
    ok = false;
  }
  if (endsAfter > kSilentAfterSeconds) {
    std::cout << "  FAIL: the sound goes on more than " << kSilentAfterSeconds
              << " s after the stop\n";
    ok = false;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<long> beatZero, stoppedAt, midiZero;
  std::string midiPath;
  int first = 1;
  for (; first + 1 < argc; first += 2) {
    const std::string option = argv[first];
    if (option == "--beat-zero") {
      beatZero = std::stol(argv[first + 1]);
    } else if (option == "--stopped-at") {
      stoppedAt = std::stol(argv[first + 1]);
    } else if (option == "--midi" && first + 2 < argc) {
      midiPath = argv[first + 1];
      midiZero = std::stol(argv[first + 2]);
      ++first;
    } else {
      break;
    }
  }
  if (argc - first < 4 || (beatZero && *beatZero < 0) || (stoppedAt && *stoppedAt < 0) ||
      (midiZero && *midiZero < 0)) {
    std::cerr << "usage: live_check [--beat-zero SAMPLE] [--stopped-at SAMPLE] "
                 "[--midi NOTES.txt MIDI_ZERO] LIVE.wav REFERENCE.wav CHORD_SECONDS NOTES...\n";
    return 1;
  }
  argv += first - 1;
  argc -= first - 1;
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
    return liveFirst ? 1 : kSilentExit;
  }
  const int search = static_cast<int>(kSearchSeconds * rate);
  const int tolerance = static_cast<int>(std::lround(0.001 * rate));

  bool ok = true;
  // Where chord k's entry is looked for; with the host's beat zero known,
  // also the zero its shift is measured from.
  std::size_t liveZero = *liveFirst;
  if (beatZero) {
    liveZero = static_cast<std::size_t>(*beatZero) + *refFirst;
    if (*liveFirst + tolerance < liveZero) {
      std::cout << "FAIL: sound " << liveZero - *liveFirst
                << " samples before the host's first beat\n";
      ok = false;
    }
  }
  int firstShift = 0;
  for (std::size_t k = 0; k < chords.size(); ++k) {
    // Each chord's entry is timed on the partial of a new note that the
    // fading chord before it blurs least, against the same partial's entry in
    // the reference; the first chord's shift is the zero every other is
    // measured from.
    const double hz =
        zandiro::live::clearestNewPartial(k ? chords[k - 1] : std::vector<int>{}, chords[k]);
    const zandiro::live::EntryShift entry =
        zandiro::live::entryShift(live->samples, liveZero + k * chordSamples, reference->samples,
                                  *refFirst + k * chordSamples, hz, rate, search);
    if (k == 0 && !beatZero) firstShift = entry.shift;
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
        liveZero + k * chordSamples + static_cast<std::size_t>(std::max(0, offset));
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
  if (midiZero) {
    const auto events = readNotes(midiPath);
    ok = events &&
         notesHold(*events, *midiZero, static_cast<long>(chordSamples), chords, stoppedAt) && ok;
  }
  if (stoppedAt) ok = soundEndsAfterStop(*live, static_cast<std::size_t>(*stoppedAt)) && ok;
  std::cout << (ok ? "PASS" : "FAIL") << "\n";
  return ok ? 0 : 1;
}
