#include "engine/identify.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/voicing.h"
#include "model/note_buffer.h"
#include "model/pitch.h"
#include "theory/harmonic_function.h"
#include "theory/key_scale.h"
#include "theory/quality.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

// Spacing factors undone when the notes fit no chord as they stand, in this order.
constexpr std::array<double, 7> kIdentificationStretchFactors{1, 1.25, 1.5, 1.75, 2, 0.75, 0.5};

// Styles tried to reproduce the notes exactly, the plainest first.
constexpr std::array<std::string_view, 9> kIdentificationVoicingOrder{
    "Close", "Root + Octave", "Drop 2", "Drop 3", "Spread", "Open", "Guitar", "Shell", "Just Bass"};

// Styles are handled by their position in kVoicingStyles, which spares voicing
// the name lookup.
constexpr size_t stylePosition(std::string_view style) {
  return static_cast<size_t>(std::ranges::find(kVoicingStyles, style) - kVoicingStyles.begin());
}

constexpr auto kIdentificationStylePositions = [] {
  std::array<size_t, kIdentificationVoicingOrder.size()> positions{};
  for (size_t k = 0; k < positions.size(); ++k)
    positions[k] = stylePosition(kIdentificationVoicingOrder[k]);
  return positions;
}();
static_assert(std::ranges::all_of(kIdentificationStylePositions, [](size_t position) {
  return position < kVoicingStyles.size();
}));

// What an inverted reading costs against root position, by inversion.
constexpr std::array<int, 4> kInversionPenalties{0, 10, 25, 40};
constexpr int kHigherInversionPenalty = 25;

// Which note of an interval (lower to upper, as a pitch class) sounds like the
// root, and how strongly. Unisons, seconds and the tritone point nowhere.
enum class Credited { Lower, Upper };
struct RootGuessWeight {
  int interval;
  Credited note;
  int weight;
};
constexpr RootGuessWeight kRootGuessWeights[] = {
    {3, Credited::Lower, 4},  {4, Credited::Lower, 6},  {5, Credited::Upper, 8},
    {7, Credited::Lower, 10}, {8, Credited::Upper, 6},  {9, Credited::Upper, 4},
    {10, Credited::Lower, 3}, {11, Credited::Lower, 2},
};
// The bass stays the root unless another pitch class outscores it by more than this.
constexpr int kBassMargin = 2;

// How much a tone above the root counts when a quality lacks it or the notes add
// it: the root and thirds most, the fifth least.
struct ToneWeight {
  int pitchClass;
  double weight;
};
constexpr ToneWeight kToneWeights[] = {
    {0, 1}, {3, 0.9}, {4, 0.9}, {10, 0.8}, {11, 0.8}, {2, 0.5}, {5, 0.5}, {9, 0.5}, {7, 0.2},
};
constexpr double kOtherToneWeight = 0.5;

constexpr int kMaxOctave = 8;
constexpr double kUnstretched = 1;
constexpr std::string_view kUnison = "Unison";

// The tables above as lookups by pitch class, worked out at compile time.
constexpr auto kRootGuessByInterval = [] {
  std::array<RootGuessWeight, 12> byInterval{};
  for (int interval = 0; interval < 12; ++interval) byInterval[interval] = {interval, {}, 0};
  for (const RootGuessWeight& row : kRootGuessWeights) byInterval[row.interval] = row;
  return byInterval;
}();

constexpr auto kToneWeightByPitchClass = [] {
  std::array<double, 12> byPitchClass{};
  byPitchClass.fill(kOtherToneWeight);
  for (const ToneWeight& row : kToneWeights) byPitchClass[row.pitchClass] = row.weight;
  return byPitchClass;
}();

using PitchClassMask = uint16_t;  // bit k = pitch class k
constexpr PitchClassMask kAllPitchClasses = 0xFFF;

constexpr PitchClassMask bitOf(int pitchClass) {
  return static_cast<PitchClassMask>(1u << pitchClass);
}

// The pitch class of an interval above the root. Intervals are never negative,
// so one remainder does what pitchClass needs two for; these loops run for every
// quality on every note set that nothing matches.
constexpr int intervalClass(int interval) { return interval % 12; }

PitchClassMask maskOf(std::span<const int> notes) {
  PitchClassMask mask = 0;
  for (int note : notes) mask |= bitOf(pitchClass(note));
  return mask;
}

// The set seen from another root: pitch class k becomes k - semitones.
PitchClassMask transposedDown(PitchClassMask mask, int semitones) {
  return static_cast<PitchClassMask>(((mask >> semitones) | (mask << (12 - semitones))) &
                                     kAllPitchClasses);
}

bool isSymmetric(PitchClassMask mask) {
  for (int shift = 1; shift < 12; ++shift)
    if (transposedDown(mask, shift) == mask) return true;
  return false;
}

// Distinct pitch classes above a root, in the order the ascending notes first sound them.
struct PitchClassList {
  std::array<int, 12> classes{};
  size_t count = 0;
  std::span<const int> view() const { return {classes.data(), count}; }
};

PitchClassList pitchClassesAbove(std::span<const int> sortedNotes, int root) {
  PitchClassList list;
  PitchClassMask seen = 0;
  for (int note : sortedNotes) {
    const int pc = pitchClass(note - root);
    if (seen & bitOf(pc)) continue;
    seen |= bitOf(pc);
    list.classes[list.count++] = pc;
  }
  return list;
}

// The notes ascending, on the stack for any chord a hand or a voicing plays.
class AscendingNotes {
 public:
  explicit AscendingNotes(std::span<const int> notes) {
    if (notes.size() <= NoteBuffer::kCapacity) {
      for (int note : notes) small.push_back(note);
      std::sort(small.begin(), small.end());
    } else {
      large.assign(notes.begin(), notes.end());
      std::sort(large.begin(), large.end());
    }
  }
  AscendingNotes(const AscendingNotes&) = delete;
  AscendingNotes& operator=(const AscendingNotes&) = delete;

  std::span<const int> view() const {
    return large.empty() ? small.notes() : std::span<const int>(large);
  }

 private:
  NoteBuffer small;
  std::vector<int> large;
};

constexpr size_t kClose = stylePosition("Close");
constexpr size_t kRootPlusOctave = stylePosition("Root + Octave");

// A naming of the notes, kept as plain fields until one is chosen and made a
// record. Trivial on purpose: the pools of readings cost nothing to set up.
struct Reading {
  int root;
  const QualityDef* quality;
  int inversion;
  int octave;
  size_t style;  // position in kVoicingStyles
  double stretch;
};

Chord chordOf(const Reading& reading) {
  Chord fields;
  fields.root = reading.root;
  fields.type = reading.quality->name;
  fields.inversion = reading.inversion;
  fields.octave = reading.octave;
  fields.voicing = kVoicingStyles[reading.style];
  if (reading.stretch != kUnstretched) fields.stretch = reading.stretch;
  return makeChord(std::move(fields));
}

// The inversion whose bass is the lowest note (0 when the quality lacks that
// pitch class) and the octave of the root under it.
struct Placement {
  int inversion = 0;
  int octave = 0;
};

Placement placeOnBass(int lowest, int root, std::span<const int8_t> intervals) {
  const int bassAboveRoot = pitchClass(lowest - root);
  const auto position = std::ranges::find_if(
      intervals, [&](int interval) { return intervalClass(interval) == bassAboveRoot; });
  const int inversion =
      position == intervals.end() ? 0 : static_cast<int>(position - intervals.begin());
  const int octave = static_cast<int>(std::floor((lowest - bassAboveRoot) / 12.0));
  return {inversion, std::clamp(octave, 0, kMaxOctave)};
}

Reading closeReading(int lowest, int root, const QualityDef& quality, double stretch) {
  const Placement place = placeOnBass(lowest, root, quality.intervals());
  return {root, &quality, place.inversion, place.octave, kClose, stretch};
}

// The notes are the close position plus octave doublings of its tones.
bool onlyAddsDoublings(std::span<const int> sortedNotes, const NoteBuffer& close) {
  if (sortedNotes.size() <= close.size()) return false;
  for (int note : close)
    if (!std::binary_search(sortedNotes.begin(), sortedNotes.end(), note)) return false;
  const PitchClassMask closeClasses = maskOf(close.notes());
  return std::ranges::all_of(sortedNotes,
                             [&](int note) { return closeClasses & bitOf(pitchClass(note)); });
}

std::optional<Reading> readingThatSounds(std::span<const int> sortedNotes, int lowest,
                                         double stretch, int root, const QualityDef& quality,
                                         const UserVoicings& userVoicings) {
  Reading reading = closeReading(lowest, root, quality, stretch);
  NoteBuffer close;
  closeNotesInto(quality.intervals(), reading.inversion, reading.octave * 12 + root, close);

  for (size_t style : kIdentificationStylePositions) {
    NoteBuffer voiced = close;
    applyVoicingStyleInPlace(voiced, style, root, userVoicings);
    if (voiced.size() != sortedNotes.size()) continue;  // stretching keeps the count
    stretchInPlace(voiced.notes(), stretch);
    if (std::ranges::equal(voiced.notes(), sortedNotes)) {
      reading.style = style;
      return reading;
    }
  }
  if (onlyAddsDoublings(sortedNotes, close)) return reading;
  return std::nullopt;
}

struct RootReading {
  Reading reading;
  bool exact;
};

RootReading readRoot(std::span<const int> sortedNotes, int lowest, double stretch, int root,
                     std::span<const std::string_view> qualities,
                     const UserVoicings& userVoicings) {
  std::optional<Reading> best;
  std::array<const QualityDef*, kQualityCount> tried;
  size_t triedCount = 0;
  for (std::string_view name : qualities) {
    const QualityDef* quality = findQuality(name);
    if (quality == nullptr) continue;
    // A spelling of intervals already tried reads the notes the same way, and
    // only a strictly smaller inversion replaces a reading.
    const std::span<const QualityDef* const> earlier(tried.data(), triedCount);
    if (std::ranges::any_of(earlier, [&](const QualityDef* spelling) {
          return std::ranges::equal(spelling->intervals(), quality->intervals());
        }))
      continue;
    tried[triedCount++] = quality;
    const std::optional<Reading> found =
        readingThatSounds(sortedNotes, lowest, stretch, root, *quality, userVoicings);
    if (found && (!best || found->inversion < best->inversion)) best = found;
    if (best && best->inversion == 0) break;  // nothing can beat root position
  }
  if (best) return {*best, true};
  if (triedCount > 0) return {closeReading(lowest, root, *tried[0], stretch), false};

  // No quality to try: the nearest one names the notes on this root.
  const QualityDef& nearest =
      *findQuality(nearestQuality(pitchClassesAbove(sortedNotes, root).view()));
  return {closeReading(lowest, root, nearest, stretch), false};
}

int inversionPenalty(int inversion) {
  if (inversion >= 0 && inversion < static_cast<int>(kInversionPenalties.size()))
    return kInversionPenalties[inversion];
  return kHigherInversionPenalty;
}

int candidateScore(int root, std::string_view quality, int inversion, const std::optional<Key>& key,
                   const Chord* previous) {
  int score = qualityWeight(quality) - inversionPenalty(inversion);
  if (!key) return score;

  const int degree = pitchClass(root - key->root);
  if (fitsKey(degree, quality, key->mode)) score += 100;
  if (previous == nullptr) return score;

  const std::optional<HarmonicFunction> from =
      functionOfDegree(pitchClass(previous->root - key->root), key->mode);
  const std::optional<HarmonicFunction> to = functionOfDegree(degree, key->mode);
  if (from && to) score += roundHalfUp(100 * functionTransitions(*from)[static_cast<size_t>(*to)]);
  return score;
}

int scoreOf(const Chord& c, const std::optional<Key>& key, const Chord* previous) {
  return candidateScore(c.root, c.type, c.inversion, key, previous);
}

int scoreOf(const Reading& r, const std::optional<Key>& key, const Chord* previous) {
  return candidateScore(r.root, r.quality->name, r.inversion, key, previous);
}

// The highest score; the earlier candidate keeps an equal one.
template <typename Candidate>
size_t bestCandidate(std::span<const Candidate> candidates, const std::optional<Key>& key,
                     const Chord* previous) {
  size_t best = 0;
  int bestScore = std::numeric_limits<int>::min();
  for (size_t k = 0; k < candidates.size(); ++k) {
    const int score = scoreOf(candidates[k], key, previous);
    if (score > bestScore) {
      best = k;
      bestScore = score;
    }
  }
  return best;
}

// The pitch classes the notes would have before a stretch by `factor`: each
// note moves back towards the lowest one, rounding halves up.
PitchClassMask unstretchedClasses(std::span<const int> sortedNotes, double factor) {
  if (factor == kUnstretched) return maskOf(sortedNotes);
  const int lowest = sortedNotes.front();
  PitchClassMask mask = 0;
  for (int note : sortedNotes)
    mask |= bitOf(pitchClass(roundHalfUp(lowest + (note - lowest) / factor)));
  return mask;
}

std::optional<Reading> readStretched(std::span<const int> sortedNotes, double factor,
                                     const std::optional<Key>& key, const Chord* previous,
                                     const UserVoicings& userVoicings) {
  const int lowest = sortedNotes.front();
  const PitchClassMask classes = unstretchedClasses(sortedNotes, factor);

  std::array<Reading, 12> exact;
  std::array<Reading, 12> inexact;
  size_t exactCount = 0;
  size_t inexactCount = 0;
  for (int root = 0; root < 12; ++root) {
    // Every quality holds its root, so only a pitch class that sounds can be one.
    if (!(classes & bitOf(root))) continue;
    const auto qualities = qualitiesForPitchClasses(transposedDown(classes, root));
    if (qualities.empty()) continue;
    const RootReading found = readRoot(sortedNotes, lowest, factor, root, qualities, userVoicings);
    if (found.exact)
      exact[exactCount++] = found.reading;
    else
      inexact[inexactCount++] = found.reading;
  }

  std::span<const Reading> pool(exact.data(), exactCount);
  // Without a stretch a near reading still names the notes; stretched ones must be exact.
  if (pool.empty() && factor == kUnstretched) {
    // Every root was inexact, so the inexact readings are all of them, in root order.
    pool = std::span<const Reading>(inexact.data(), inexactCount);
  }
  if (pool.empty()) return std::nullopt;
  return pool[bestCandidate(pool, key, previous)];
}

Reading readNotes(std::span<const int> sortedNotes, const std::optional<Key>& key,
                  const Chord* previous, const UserVoicings& userVoicings) {
  const int lowest = sortedNotes.front();
  if (std::popcount(maskOf(sortedNotes)) < 2) {
    const int octave = std::clamp(static_cast<int>(std::floor(lowest / 12.0)), 0, kMaxOctave);
    return {pitchClass(lowest),
            findQuality(kUnison),
            0,
            octave,
            sortedNotes.size() == 1 ? kClose : kRootPlusOctave,
            kUnstretched};
  }

  for (double factor : kIdentificationStretchFactors)
    if (auto reading = readStretched(sortedNotes, factor, key, previous, userVoicings))
      return *reading;

  const int root = guessRoot(sortedNotes);
  const std::string_view quality = nearestQuality(pitchClassesAbove(sortedNotes, root).view());
  return closeReading(lowest, root, *findQuality(quality), kUnstretched);
}

// The tone weights of the members of the set outside the quality's pitch
// classes, summed in the set's order: ties between equal sums depend on it.
double extraWeight(std::span<const int> pitchClasses, PitchClassMask own) {
  double extra = 0;
  for (int member : pitchClasses) {
    const int pc = pitchClass(member);
    if (!(own & bitOf(pc))) extra += kToneWeightByPitchClass[pc];
  }
  return extra;
}

// Every quality that lacks no tone of the set beats every quality that does, so
// when there are any the nearest is among them: the one with the least extra
// weight, the earlier in the table on ties. They are found in the pitch-class
// index by walking the subsets of the set that hold the root, which is quicker
// than walking the table for the few tones of a chord; more tones than that, or
// none such quality, is left to the table walk.
std::optional<std::string_view> nearestContainedQuality(std::span<const int> pitchClasses) {
  constexpr int kMostTonesForSubsets = 7;
  const PitchClassMask present = maskOf(pitchClasses);
  if (!(present & bitOf(0)) || std::popcount(present) > kMostTonesForSubsets) return std::nullopt;

  std::optional<std::string_view> nearest;
  double leastExtra = std::numeric_limits<double>::infinity();
  const PitchClassMask aboveRoot = present & ~bitOf(0);
  for (PitchClassMask subset = aboveRoot;; subset = (subset - 1) & aboveRoot) {
    const PitchClassMask own = subset | bitOf(0);
    const auto qualities = qualitiesForPitchClasses(own);
    // Qualities with the same pitch classes tie; the first is the earliest.
    const auto first =
        std::ranges::find_if(qualities, [](std::string_view q) { return q != kUnison; });
    if (first != qualities.end()) {
      const double extra = extraWeight(pitchClasses, own);
      if (!nearest || extra < leastExtra ||
          (extra == leastExtra && qualityIndex(*first) < qualityIndex(*nearest))) {
        nearest = *first;
        leastExtra = extra;
      }
    }
    if (subset == 0) break;
  }
  return nearest;
}

}  // namespace

std::optional<Chord> identifyChord(std::span<const int> notes, std::optional<Key> key,
                                   const Chord* previous, const UserVoicings& userVoicings) {
  if (notes.empty()) return std::nullopt;
  const AscendingNotes sorted(notes);
  return chordOf(readNotes(sorted.view(), key, previous, userVoicings));
}

std::optional<Chord> matchVoicing(std::span<const int> sortedNotes, int lowest, double stretch,
                                  int root, std::string_view quality,
                                  const UserVoicings& userVoicings) {
  const QualityDef* def = findQuality(quality);
  if (def == nullptr) return std::nullopt;
  const std::optional<Reading> reading =
      readingThatSounds(sortedNotes, lowest, stretch, root, *def, userVoicings);
  if (!reading) return std::nullopt;
  return chordOf(*reading);
}

RootMatch matchRoot(std::span<const int> sortedNotes, int lowest, double stretch, int root,
                    std::span<const std::string_view> qualities, const UserVoicings& userVoicings) {
  const RootReading found = readRoot(sortedNotes, lowest, stretch, root, qualities, userVoicings);
  return {chordOf(found.reading), found.exact};
}

const Chord& pickBestCandidate(std::span<const Chord> candidates, std::optional<Key> key,
                               const Chord* previous) {
  // Only reachable by a caller with nothing to choose from: a Rest names no notes.
  static const Chord kNothing = [] {
    Chord rest;
    rest.type = std::string(kRest);
    return rest;
  }();
  if (candidates.empty()) return kNothing;
  return candidates[bestCandidate(candidates, key, previous)];
}

int guessRoot(std::span<const int> sortedNotes) {
  if (sortedNotes.empty()) return 0;
  const int bass = pitchClass(sortedNotes.front());
  // A symmetric set has no likelier root than any other of its members.
  if (isSymmetric(maskOf(sortedNotes))) return bass;

  std::array<int, 12> totals{};
  for (size_t lower = 0; lower < sortedNotes.size(); ++lower) {
    for (size_t upper = lower + 1; upper < sortedNotes.size(); ++upper) {
      const RootGuessWeight& credit =
          kRootGuessByInterval[pitchClass(sortedNotes[upper] - sortedNotes[lower])];
      const int credited = credit.note == Credited::Lower ? sortedNotes[lower] : sortedNotes[upper];
      totals[pitchClass(credited)] += credit.weight;
    }
  }
  const int best = static_cast<int>(std::ranges::max_element(totals) - totals.begin());
  return totals[best] - totals[bass] <= kBassMargin ? bass : best;
}

std::string_view nearestQuality(std::span<const int> pitchClasses) {
  if (auto contained = nearestContainedQuality(pitchClasses)) return *contained;

  const PitchClassMask present = maskOf(pitchClasses);
  std::string_view nearest;
  double leastMissing = std::numeric_limits<double>::infinity();
  double leastExtra = std::numeric_limits<double>::infinity();

  // Sums only grow, so a quality stops counting once it cannot win any more.
  for (const QualityDef& quality : kQualityTable) {
    if (quality.name == kRest || quality.name == kUnison) continue;
    PitchClassMask own = 0;
    double missing = 0;
    for (int interval : quality.intervals()) {
      const int pc = intervalClass(interval);
      if (own & bitOf(pc)) continue;
      own |= bitOf(pc);
      if (!(present & bitOf(pc))) missing += kToneWeightByPitchClass[pc];
      if (missing > leastMissing) break;
    }
    if (missing > leastMissing) continue;

    const double extra = extraWeight(pitchClasses, own);
    if (missing < leastMissing || extra < leastExtra) {
      nearest = quality.name;
      leastMissing = missing;
      leastExtra = extra;
    }
  }
  return nearest;
}

Chord resolveShownChord(const Chord& chord, const Key& key, const UserVoicings& userVoicings) {
  const bool hasCustomNotes = chord.customNotes && !chord.customNotes->empty();
  const bool hasAddedIntervals = chord.addedIntervals && !chord.addedIntervals->empty();
  const bool isStretched = chord.stretch && *chord.stretch != 1;
  if (!hasCustomNotes && !hasAddedIntervals && !isStretched) return chord;
  return identifyChord(notesOf(chord, userVoicings), key, nullptr, userVoicings).value_or(chord);
}

}  // namespace zandiro
