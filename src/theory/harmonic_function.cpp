/*
 * Assigns chords a harmonic function in a key. The function tables hold pairs of degree and chord
 * class for each function. They are read from numeral spellings by readNumeral and
 * readFunctionTables, once per mode, and are handed out as spans. roleOf guesses chord classes
 * from a quality's name and looks up each guess in those tables. It then tries the
 * secondary-dominant, borrowed and substitute lists, and otherwise answers "Chromatic". Fixed rows
 * of weights, each summing to 1, give the next function after one or two earlier ones.
 */
#include "theory/harmonic_function.h"

#include <algorithm>

#include "model/pitch.h"
#include "theory/roman_numeral.h"

namespace zandiro {

namespace {

constexpr std::string_view kDiminishedSign = "°";

constexpr bool hasUpperCase(std::string_view text) {
  return std::ranges::any_of(text, [](char ch) { return ch >= 'A' && ch <= 'Z'; });
}

std::string upperCased(std::string_view text) {
  std::string result(text);
  for (char& ch : result)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return result;
}

// The class comes from the "°" sign or, failing that, from the case of the letters, so "vii°" is
// Diminished although it is lower case. The degree is the index of the spelled numeral, accidental
// first, in kDegreeNumerals. A spelling not found there gets 0.
DegreeClass readNumeral(std::string_view numeral, Mode mode) {
  std::string text(numeral);
  ChordClass chordClass = ChordClass::Major;
  if (const size_t sign = text.find(kDiminishedSign); sign != std::string::npos) {
    chordClass = ChordClass::Diminished;
    text.erase(sign, kDiminishedSign.size());
  } else if (!hasUpperCase(text)) {
    chordClass = ChordClass::Minor;
  }

  std::string accidental;
  if (!text.empty() && (text.front() == 'b' || text.front() == '#')) {
    accidental = text.substr(0, 1);
    text.erase(0, 1);
  }
  const std::string body = upperCased(text);
  if (accidental.empty() && mode == Mode::Minor && (body == "III" || body == "VI" || body == "VII"))
    accidental = "b";

  const std::string spelled = accidental + body;
  const auto found = std::ranges::find(kDegreeNumerals, std::string_view(spelled));
  const int degree =
      found == kDegreeNumerals.end() ? 0 : static_cast<int>(found - kDegreeNumerals.begin());
  return {degree, chordClass};
}

// Room for the longest list, minor's Dominant with six pairs.
struct FunctionPairs {
  std::array<DegreeClass, 8> pairs{};
  size_t count = 0;
};

// Each numeral is appended to its function's table in the order listed. A pair on degree 7 adds a
// second, Dominant pair right after it, so such a numeral takes two slots.
template <size_t N>
std::array<FunctionPairs, 3> readFunctionTables(const std::array<FunctionNumeral, N>& numerals,
                                                Mode mode) {
  std::array<FunctionPairs, 3> tables{};
  for (const FunctionNumeral& entry : numerals) {
    FunctionPairs& table = tables[static_cast<size_t>(entry.function)];
    const DegreeClass pair = readNumeral(entry.numeral, mode);
    table.pairs[table.count++] = pair;
    // Any chord on the fifth degree may also be played as a dominant seventh.
    if (pair.degree == 7) table.pairs[table.count++] = {7, ChordClass::Dominant};
  }
  return tables;
}

// Read once, on first use, from the numerals above.
const std::array<FunctionPairs, 3>& functionTablesOf(Mode mode) {
  static const auto major = readFunctionTables(kMajorFunctionNumerals, Mode::Major);
  static const auto minor = readFunctionTables(kMinorFunctionNumerals, Mode::Minor);
  return mode == Mode::Major ? major : minor;
}

// Rows: from Tonic, Subdominant, Dominant; columns in the same order.
constexpr std::array<std::array<double, 3>, 3> kFunctionTransitions{{
    {0.2, 0.5, 0.3},
    {0.3, 0.2, 0.5},
    {0.7, 0.1, 0.2},
}};

// Rows: Tonic|Tonic, Tonic|Subdominant, ..., Dominant|Dominant (before last | last).
constexpr std::array<std::array<double, 3>, 9> kFunctionTransitions2{{
    {0.2, 0.5, 0.3},
    {0.1, 0.3, 0.6},
    {0.8, 0.1, 0.1},
    {0.3, 0.4, 0.3},
    {0.2, 0.2, 0.6},
    {0.9, 0.05, 0.05},
    {0.2, 0.5, 0.3},
    {0.1, 0.2, 0.7},
    {0.8, 0.1, 0.1},
}};

// guessedClasses returns spans over these arrays, and their static storage keeps the spans valid
// after it returns.
constexpr std::array<ChordClass, 1> kGuessDominant{ChordClass::Dominant};
constexpr std::array<ChordClass, 1> kGuessDiminished{ChordClass::Diminished};
constexpr std::array<ChordClass, 1> kGuessMinor{ChordClass::Minor};
constexpr std::array<ChordClass, 2> kGuessSuspended{ChordClass::Major, ChordClass::Minor};
constexpr std::array<ChordClass, 1> kGuessMajor{ChordClass::Major};

// The classes a quality's name suggests, most likely first. A suspended chord has
// no third, so it may stand for either.
std::span<const ChordClass> guessedClasses(std::string_view quality) {
  // The tests run in order on the lower-cased name. "dom7" is Dominant. "m7b5" and "Diminished"
  // are Diminished, caught before the minor test could claim them. "m7", "Minor" and "m(maj7)" are
  // Minor, "sus4_13" may be either, and "maj7", "7" and "Augmented" are Major.
  std::string name(quality);
  for (char& ch : name)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  const auto contains = [&](std::string_view part) { return name.find(part) != std::string::npos; };

  if (contains("dom")) return kGuessDominant;
  if (contains("dim") || contains("m7b5")) return kGuessDiminished;
  if (contains("min") || (name.starts_with("m") && !name.starts_with("maj")) ||
      name.starts_with("-"))
    return kGuessMinor;
  if (contains("sus2") || contains("sus4")) return kGuessSuspended;
  return kGuessMajor;
}

// Returns the first function, in kHarmonicFunctions order, whose table holds the exact pair.
std::optional<HarmonicFunction> functionHolding(Mode m, DegreeClass pair) {
  for (HarmonicFunction f : kHarmonicFunctions) {
    const auto table = functionTable(m, f);
    if (std::ranges::find(table, pair) != table.end()) return f;
  }
  return std::nullopt;
}

}  // namespace

// The span views storage that is built once for the whole program, so callers may keep it.
std::span<const DegreeClass> functionTable(Mode m, HarmonicFunction f) {
  const auto& tables = functionTablesOf(m);
  const FunctionPairs& table = tables[static_cast<size_t>(f)];
  return {table.pairs.data(), table.count};
}

std::array<double, 3> functionTransitions(HarmonicFunction from) {
  return kFunctionTransitions[static_cast<size_t>(from)];
}

std::array<double, 3> functionTransitions2(HarmonicFunction beforeLast, HarmonicFunction last) {
  // Rows are indexed as beforeLast * 3 + last, so the values 2 and 0 pick row 6.
  return kFunctionTransitions2[static_cast<size_t>(beforeLast) * 3 + static_cast<size_t>(last)];
}

// Any class on that degree matches; the degree is reduced with pitchClass first.
std::optional<HarmonicFunction> functionOfDegree(int degree, Mode m) {
  const int pc = pitchClass(degree);
  for (HarmonicFunction f : kHarmonicFunctions)
    if (std::ranges::any_of(functionTable(m, f), [&](DegreeClass p) { return p.degree == pc; }))
      return f;
  return std::nullopt;
}

std::string roleOf(const Chord& c, Mode m, int keyRoot) {
  // With root 9 and key root 2, the degree is 7.
  const int degree = pitchClass(c.root - keyRoot);
  // A quality named after a class (Major, Minor, Diminished) guesses exactly that
  // class, so it needs no lookup of its own before the guesses.
  const auto guesses = guessedClasses(c.type);

  // Every guess is tried against the diatonic tables before any chromatic list. A suspended chord
  // is therefore matched there first as major, then as minor.
  for (ChordClass k : guesses)
    if (auto f = functionHolding(m, {degree, k})) return std::string(harmonicFunctionName(*f));

  for (ChordClass k : guesses)
    for (std::span<const ChromaticRole> roles :
         {std::span<const ChromaticRole>(kSecondaryDominants),
          std::span<const ChromaticRole>(kBorrowedChords),
          std::span<const ChromaticRole>(kChromaticSubstitutes)})
      for (const ChromaticRole& role : roles)
        if (role.pair == DegreeClass{degree, k}) return std::string(role.name);

  return "Chromatic";
}

}  // namespace zandiro
