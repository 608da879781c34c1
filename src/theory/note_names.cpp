#include "theory/note_names.h"

#include <algorithm>

#include "model/pitch.h"

namespace zandiro {

namespace {

constexpr std::array<int, 6> kFlatMajorRoots{1, 3, 5, 6, 8, 10};
constexpr std::array<int, 6> kFlatMinorRoots{0, 2, 3, 5, 7, 10};

}  // namespace

std::string_view pitchName(int pitchClassValue, Accidentals a) {
  const auto& names = a == Accidentals::Flat ? kFlatNoteNames : kSharpNoteNames;
  return names[pitchClass(pitchClassValue)];
}

std::string noteName(int midiNote, Accidentals a) {
  const int pc = pitchClass(midiNote);
  // Floor division, so notes below 0 still get the octave below.
  const int octave = (midiNote - pc) / 12 - 1;
  return std::string(pitchName(pc, a)) + std::to_string(octave);
}

std::optional<int> noteLetterPitchClass(std::string_view lowerCaseSpelling) {
  for (const NoteLetter& letter : kNoteLetterMap)
    if (letter.spelling == lowerCaseSpelling) return letter.pitchClass;
  return std::nullopt;
}

bool prefersFlats(int keyRoot, Mode mode) {
  const auto& roots = mode == Mode::Major ? kFlatMajorRoots : kFlatMinorRoots;
  return std::ranges::find(roots, pitchClass(keyRoot)) != roots.end();
}

}  // namespace zandiro
