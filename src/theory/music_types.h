#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zandiro {

// The mode of a key; the workbench calls it the mood.
enum class Mode { Major, Minor };

// The class of a chord on a scale degree, as the function tables tag it.
enum class ChordClass { Major, Minor, Diminished, Dominant };

// Harmonic functions, always walked in this order.
enum class HarmonicFunction { Tonic, Subdominant, Dominant };

// The six complexity levels, in the order the generator falls back through.
enum class Complexity { Dyads, Triads, SusAdd, Sevenths, Extensions, Alterations };

inline constexpr std::array<Mode, 2> kModes{Mode::Major, Mode::Minor};
inline constexpr std::array<HarmonicFunction, 3> kHarmonicFunctions{
    HarmonicFunction::Tonic, HarmonicFunction::Subdominant, HarmonicFunction::Dominant};
inline constexpr std::array<ChordClass, 4> kChordClasses{
    ChordClass::Major, ChordClass::Minor, ChordClass::Diminished, ChordClass::Dominant};
inline constexpr std::array<Complexity, 6> kComplexityLevels{
    Complexity::Dyads,    Complexity::Triads,     Complexity::SusAdd,
    Complexity::Sevenths, Complexity::Extensions, Complexity::Alterations};

inline constexpr std::array<std::string_view, 2> kModeNames{"Major", "Minor"};
inline constexpr std::array<std::string_view, 4> kChordClassNames{"Major", "Minor", "Diminished",
                                                                  "Dominant"};
inline constexpr std::array<std::string_view, 3> kHarmonicFunctionNames{"Tonic", "Subdominant",
                                                                        "Dominant"};
inline constexpr std::array<std::string_view, 6> kComplexityNames{
    "Dyads", "Triads", "Sus/Add", "Sevenths", "Extensions", "Alterations"};

constexpr std::string_view modeName(Mode m) { return kModeNames[static_cast<int>(m)]; }
constexpr std::string_view chordClassName(ChordClass k) {
  return kChordClassNames[static_cast<int>(k)];
}
constexpr std::string_view harmonicFunctionName(HarmonicFunction f) {
  return kHarmonicFunctionNames[static_cast<int>(f)];
}
constexpr std::string_view complexityName(Complexity c) {
  return kComplexityNames[static_cast<int>(c)];
}

constexpr Mode otherMode(Mode m) { return m == Mode::Major ? Mode::Minor : Mode::Major; }

// Exact, case-sensitive readers of the stored names.
constexpr std::optional<Mode> parseMode(std::string_view text) {
  for (Mode m : kModes)
    if (modeName(m) == text) return m;
  return std::nullopt;
}
constexpr std::optional<HarmonicFunction> parseHarmonicFunction(std::string_view text) {
  for (HarmonicFunction f : kHarmonicFunctions)
    if (harmonicFunctionName(f) == text) return f;
  return std::nullopt;
}
constexpr std::optional<Complexity> parseComplexity(std::string_view text) {
  for (Complexity c : kComplexityLevels)
    if (complexityName(c) == text) return c;
  return std::nullopt;
}

// A key: a root pitch class and a mode.
struct Key {
  int root = 0;
  Mode mode = Mode::Major;
  friend bool operator==(const Key&, const Key&) = default;
};

}  // namespace zandiro
