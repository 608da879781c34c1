/*
 * Builds the list of suggested chords for a slot between an optional previous and next chord.
 * suggestNext resolves the shown neighbours and uses the key's major triad on the key root for any
 * neighbour that is missing or a rest. It then appends groups in a fixed order: ranked in-key
 * chords, borrowed chords, neo-Riemannian moves of the from-chord, chromatic options aimed at the
 * to-chord, and parallel planing. The in-key and borrowed groups share a seen list so neither
 * repeats the other. The remaining groups are filtered against the neighbours at the end, and
 * every survivor gets the global voicing and, given a previous chord, the inversion and octave
 * nearest to it.
 */
#include "engine/suggestions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

#include "engine/generator.h"
#include "engine/identify.h"
#include "engine/transforms.h"
#include "engine/voicing.h"
#include "model/pitch.h"
#include "theory/chord_symbol.h"
#include "theory/harmonic_function.h"
#include "theory/quality.h"
#include "theory/roman_numeral.h"

namespace zandiro {

namespace {

// Category strings copied into each Suggestion; the in-key and borrowed groups both use the first.
constexpr std::string_view kScaleAndKey = "Scale & Key";
constexpr std::string_view kVoiceLed = "Voice-Led";
constexpr std::string_view kChromatic = "Chromatic";
constexpr std::string_view kParallel = "Parallel";

// How many in-key chords make the list, best ranked first.
constexpr size_t kDiatonicSuggestions = 2;

// The borrowed chords offered, in this order.
constexpr std::array<std::string_view, 2> kOfferedBorrowed{"Borrowed (iv)", "Borrowed (bVII)"};

// A step value handed to neoRiemannian, with the label the suggestion shows.
struct NeoRiemannianMove {
  int step;
  std::string_view label;
};

constexpr std::array<NeoRiemannianMove, 4> kVoiceLedMoves{{
    {kParallelStep, "Parallel (P)"},
    {kLeadingToneStep, "Leading-Tone (L)"},
    {kRelativeStep, "Relative (R)"},
    {kSlideStep, "Slide (S)"},
}};

// Mediants lie a major or minor third away, tried in this order.
constexpr std::array<int, 4> kMediantOffsets{4, -4, 3, -3};

// Semitone offsets added to the key root or the to-chord's root before chordOn reduces the sum to
// a pitch class.
constexpr int kBackdoorDegree = -2;
constexpr int kFifthAbove = 7;
constexpr int kTritoneSubOffset = 1;
constexpr int kDeceptiveMajorDegree = 9;
constexpr int kDeceptiveMinorDegree = 8;
constexpr int kPhrygianDegree = 5;

// Any integer root works, since only its pitch class is stored.
Chord chordOn(int root, std::string_view quality) {
  Chord chord;
  chord.root = pitchClass(root);
  chord.type = quality;
  return makeChord(std::move(chord));
}

// The first quality the generator would use, the class's own name when it has none.
std::string_view firstCandidate(int degree, Complexity complexity, Mode mode,
                                ChordClass chordClass) {
  const std::vector<std::string_view> candidates =
      qualityCandidates(degree, complexity, mode, chordClass);
  // Falling back to the class name keeps the chord's quality non-empty when the generator offers
  // nothing.
  return candidates.empty() ? chordClassName(chordClass) : candidates.front();
}

// Two offers of the same root and quality are one offer, whatever their register.
bool offeredAlready(std::span<const Chord> offered, const Chord& chord) {
  // Octave, inversion and voicing are ignored, so a chord differing only in those counts as
  // already offered.
  return std::ranges::any_of(offered, [&](const Chord& other) {
    return other.root == chord.root && other.type == chord.type;
  });
}

// Neighbours are matched by chord symbol, not by root and type, so any chord spelled with a
// neighbour's symbol is dropped.
struct Neighbours {
  std::vector<std::string> symbols;

  bool excludes(const Chord& chord) const {
    return std::ranges::find(symbols, chordSymbol(chord)) != symbols.end();
  }
};

struct DiatonicCandidate {
  Chord chord;
  double score;
};

// Up to two in-key chords, ranked by how likely their function follows the from-chord's.
void addDiatonic(std::vector<Suggestion>& out, std::vector<Chord>& seen, Mode mode,
                 Complexity complexity, int keyRoot, std::optional<HarmonicFunction> fromFunction,
                 const Neighbours& neighbours) {
  std::vector<DiatonicCandidate> candidates;
  for (HarmonicFunction role : kHarmonicFunctions) {
    // Every role in a pass shares the from-function's transition weight towards that role; with no
    // from-function all scores are 0 and table order decides.
    const double score =
        fromFunction ? functionTransitions(*fromFunction)[static_cast<size_t>(role)] : 0.0;
    for (const DegreeClass& pair : functionTable(mode, role)) {
      Chord chord = chordOn(pair.degree + keyRoot,
                            firstCandidate(pair.degree, complexity, mode, pair.chordClass));
      if (neighbours.excludes(chord) || offeredAlready(seen, chord)) continue;
      // Every candidate enters seen, not just the two offered, so a borrowed chord equal to a
      // lower-ranked in-key candidate is still skipped.
      seen.push_back(chord);
      candidates.push_back({std::move(chord), score});
    }
  }
  // Highest score first; the stable sort keeps ties in kHarmonicFunctions then functionTable
  // order.
  std::ranges::stable_sort(candidates, std::greater<>{}, &DiatonicCandidate::score);

  // Fewer than two, even none, when neighbours and duplicates rule the rest out.
  const size_t offered = std::min(candidates.size(), kDiatonicSuggestions);
  for (size_t k = 0; k < offered; ++k) {
    Chord& chord = candidates[k].chord;
    // The numeral is taken before the chord is moved into the suggestion.
    std::string numeral = romanNumeral(chord, keyRoot);
    out.push_back({std::move(chord), std::string(kScaleAndKey), std::move(numeral)});
  }
}

void addBorrowed(std::vector<Suggestion>& out, std::vector<Chord>& seen, Mode mode,
                 Complexity complexity, int keyRoot, const Neighbours& neighbours) {
  const Mode borrowedMode = otherMode(mode);
  for (std::string_view name : kOfferedBorrowed) {
    // The entry is dereferenced unchecked, so each name in kOfferedBorrowed must appear in
    // kBorrowedChords.
    const auto entry = std::ranges::find(kBorrowedChords, name, &ChromaticRole::name);
    const DegreeClass pair = entry->pair;
    Chord chord = chordOn(pair.degree + keyRoot,
                          firstCandidate(pair.degree, complexity, borrowedMode, pair.chordClass));
    if (neighbours.excludes(chord) || offeredAlready(seen, chord)) continue;
    seen.push_back(chord);
    std::string numeral = romanNumeral(chord, keyRoot);
    out.push_back({std::move(chord), std::string(kScaleAndKey), std::move(numeral)});
  }
}

// Up to four moves; these are not checked against seen, only against the neighbours later.
void addVoiceLed(std::vector<Suggestion>& out, const Chord& from) {
  for (const NeoRiemannianMove& move : kVoiceLedMoves) {
    Chord moved = neoRiemannian(from, move.step);
    // A move that leaves the chord as it was is not offered.
    if (!sameChord(moved, from))
      out.push_back({std::move(moved), std::string(kVoiceLed), std::string(move.label)});
  }
}

// The chord a third away from `from` that shares the most notes with the to-chord.
Chord mediant(const Chord& from, std::string_view quality, const std::array<bool, 12>& toPitches,
              const UserVoicings& userVoicings) {
  std::optional<Chord> best;
  // Starting below any possible count makes the first candidate win, so best is always set at the
  // return.
  int bestShared = -1;
  for (int offset : kMediantOffsets) {
    Chord candidate = chordOn(from.root + offset, quality);
    const std::vector<int> notes = notesOf(candidate, userVoicings);
    const int shared = static_cast<int>(
        std::ranges::count_if(notes, [&](int note) { return toPitches[pitchClass(note)]; }));
    // Strict comparison keeps the earliest offset on ties, in the order +4, -4, +3, -3; with no
    // shared notes at all, +4 is chosen.
    if (shared > bestShared) {
      bestShared = shared;
      best = std::move(candidate);
    }
  }
  return *best;
}

void addChromatic(std::vector<Suggestion>& out, const Chord& from, const Chord& to, Mode mode,
                  int keyRoot, std::optional<HarmonicFunction> fromFunction,
                  const UserVoicings& userVoicings) {
  const auto add = [&](Chord chord, std::string_view label) {
    out.push_back({std::move(chord), std::string(kChromatic), std::string(label)});
  };
  std::array<bool, 12> toPitches{};
  // Twelve flags for the pitch classes the to-chord sounds, user voicings included.
  for (int note : notesOf(to, userVoicings)) toPitches[pitchClass(note)] = true;

  const Mode fromMode = modeOfQuality(from.type);
  // The mode's name serves as the quality: the first mediant keeps the from-chord's mode, the
  // second takes the other one.
  add(mediant(from, modeName(fromMode), toPitches, userVoicings), "Chromatic Mediant");
  add(mediant(from, modeName(otherMode(fromMode)), toPitches, userVoicings), "Mixed-Mode Mediant");
  add(chordOn(keyRoot + kBackdoorDegree, "7"), "Backdoor Dominant");
  // A dominant seventh a fifth above the to-chord: a to-chord on root 2 gives root 9.
  add(chordOn(to.root + kFifthAbove, "7"), "Secondary Dominant");
  // A dominant seventh a semitone above the to-chord: a to-chord on root 2 gives root 3.
  add(chordOn(to.root + kTritoneSubOffset, "7"), "Tritone Substitution");
  // An empty fromFunction compares unequal, so a from-chord off the function table gets no
  // deceptive resolution.
  if (fromFunction == HarmonicFunction::Dominant) {
    add(mode == Mode::Major ? chordOn(keyRoot + kDeceptiveMajorDegree, "Minor")
                            : chordOn(keyRoot + kDeceptiveMinorDegree, "Major"),
        "Deceptive Resolution");
  }
  // Offered only in minor keys.
  if (mode == Mode::Minor)
    add(chordOn(keyRoot + kPhrygianDegree, "Minor"), "Phrygian Half-Cadence");
}

void addParallel(std::vector<Suggestion>& out, const Chord& from) {
  // Both planed chords keep the from-chord's mode as a plain triad quality, a semitone up and a
  // semitone down.
  const std::string_view quality = modeName(modeOfQuality(from.type));
  out.push_back({chordOn(from.root + 1, quality), std::string(kParallel), "Parallel Planing (+1)"});
  out.push_back({chordOn(from.root - 1, quality), std::string(kParallel), "Parallel Planing (-1)"});
}

}  // namespace

std::vector<Suggestion> suggestNext(Mode mode, Complexity complexity, int keyRoot,
                                    std::string_view globalVoicing, const Chord* previous,
                                    const Chord* next, const UserVoicings& userVoicings) {
  // Reduced to a pitch class so the Key and the degree computed from it use 0..11.
  keyRoot = pitchClass(keyRoot);
  const Key key{keyRoot, mode};
  const auto shown = [&](const Chord* chord) -> std::optional<Chord> {
    // A null pointer and a rest both count as no neighbour.
    if (chord == nullptr || isRest(*chord)) return std::nullopt;
    return resolveShownChord(*chord, key, userVoicings);
  };
  const std::optional<Chord> shownPrevious = shown(previous);
  const std::optional<Chord> shownNext = shown(next);

  Neighbours neighbours;
  if (shownPrevious) neighbours.symbols.push_back(chordSymbol(*shownPrevious));
  if (shownNext) neighbours.symbols.push_back(chordSymbol(*shownNext));

  // Without neighbours the tonic triad stands in for them.
  const Chord tonic = chordOn(keyRoot, "Major");
  // Both references point to values that live until the end of the call: the optionals or the
  // local tonic.
  const Chord& from = shownPrevious ? *shownPrevious : tonic;
  const Chord& to = shownNext ? *shownNext : tonic;
  const std::optional<HarmonicFunction> fromFunction =
      functionOfDegree(pitchClass(from.root - keyRoot), mode);

  std::vector<Suggestion> suggestions;
  std::vector<Chord> seen;
  // Diatonic must come first so seen already holds its candidates when the borrowed chords are
  // checked.
  addDiatonic(suggestions, seen, mode, complexity, keyRoot, fromFunction, neighbours);
  addBorrowed(suggestions, seen, mode, complexity, keyRoot, neighbours);
  // The count of in-key entries marks where the unfiltered groups begin.
  const size_t inKey = suggestions.size();
  addVoiceLed(suggestions, from);
  addChromatic(suggestions, from, to, mode, keyRoot, fromFunction, userVoicings);
  addParallel(suggestions, from);

  // In-key chords were already checked against the neighbours; the others may repeat them.
  const auto firstOther = suggestions.begin() + static_cast<std::ptrdiff_t>(inKey);
  // Only entries from firstOther on are removed, and only for matching a neighbour; those groups
  // may still repeat each other or an in-key chord.
  suggestions.erase(
      std::remove_if(firstOther, suggestions.end(),
                     [&](const Suggestion& s) { return neighbours.excludes(s.chord); }),
      suggestions.end());

  for (Suggestion& suggestion : suggestions) {
    suggestion.chord.voicing = globalVoicing;
    if (previous) {
      // Fitted to the raw previous chord; when it is a rest, fitToPrevious keeps the chord's own
      // inversion and octave.
      const VoicingFit fit = fitToPrevious(*previous, suggestion.chord);
      suggestion.chord.inversion = fit.inversion;
      suggestion.chord.octave = fit.octave;
    }
  }
  return suggestions;
}

}  // namespace zandiro
