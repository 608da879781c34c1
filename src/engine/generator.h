#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/chord_notes.h"
#include "engine/random.h"
#include "theory/music_types.h"

namespace zandiro {

// The element at floor(r * size) for one draw r; always consumes one draw.
template <class T>
const T& pickUniform(std::span<const T> list, const RandomSource& random) {
  size_t index = static_cast<size_t>(random() * static_cast<double>(list.size()));
  return list[index < list.size() ? index : list.size() - 1];
}

// One draw over weights listed in Tonic, Subdominant, Dominant order.
HarmonicFunction pickWeighted(const std::array<double, 3>& weights, const RandomSource& random);

// Arithmetic mean of the notes; 60 for none.
double meanPitch(std::span<const int> notes);

// The chord's octave moved by the nearest whole number of octaves towards the
// target pitch, kept within 0..8.
Chord moveToRegister(const Chord& chord, double targetPitch, const UserVoicings& userVoicings = {});

// The first function whose table holds the degree; Tonic when none does.
HarmonicFunction functionOfRoot(int degree, Mode mode);

// The qualities the generator may put on a degree, falling back level by level.
std::vector<std::string_view> qualityCandidates(int degree, Complexity complexity, Mode mode,
                                                ChordClass chordClass);

// What a class gets when no level offers a quality that fits the key: a third at
// Dyads, otherwise `7` for Dominant and the triad named like the class.
std::string_view fallbackQuality(Complexity complexity, ChordClass chordClass);

// The third a class gets when nothing playable is left: `min3` or `maj3`.
std::string_view fallbackThird(ChordClass chordClass);

// qualityCandidates without the one-note qualities: the list random picks draw from.
std::vector<std::string_view> drawableQualities(int degree, Complexity complexity, Mode mode,
                                                ChordClass chordClass);

// One chord relative to key root 0; exactly three draws: function, degree, quality.
Chord generateChord(Mode mode, Complexity complexity, std::optional<HarmonicFunction> previous,
                    std::optional<HarmonicFunction> beforePrevious, const RandomSource& random);

// `count` chords relative to key root 0.
Progression generateProgression(Mode mode, Complexity complexity, int count,
                                const RandomSource& random);

}  // namespace zandiro
