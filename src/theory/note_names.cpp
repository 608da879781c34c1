#include "theory/note_names.h"

#include <algorithm>
#include <cstdlib>

#include "model/pitch.h"

namespace zandiro {

namespace {

// Semitones of the natural letters above C.
constexpr std::array<int, 7> kLetterSemitones{9, 11, 0, 2, 4, 5, 7};  // a b c d e f g

struct Accidental {
  std::string_view spelling;
  int semitones;
};
// Longer spellings first; the ASCII double forms are two single signs.
// An upper-case "B" after the letter is a flat too: "EB" has always read as Eb.
constexpr std::array<Accidental, 7> kAccidentals{{
    {"𝄫", -2},
    {"𝄪", 2},
    {"♭", -1},
    {"♯", 1},
    {"b", -1},
    {"B", -1},
    {"#", 1},
}};
constexpr int kMostAccidentalSigns = 2;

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

std::optional<SpelledNote> leadingSpelledNote(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char letter = static_cast<char>(text.front() | 0x20);  // ASCII lower case
  if (letter < 'a' || letter > 'g') return std::nullopt;
  int semitones = kLetterSemitones[static_cast<size_t>(letter - 'a')];
  std::size_t length = 1;
  int direction = 0;
  int signs = 0;
  while (length < text.size()) {
    const std::string_view rest = text.substr(length);
    const auto sign = std::ranges::find_if(
        kAccidentals, [&](const Accidental& a) { return rest.starts_with(a.spelling); });
    if (sign == kAccidentals.end()) break;
    const int signDirection = sign->semitones < 0 ? -1 : 1;
    const int weight = std::abs(sign->semitones);
    // One direction only, and no more than a double flat or sharp.
    if ((direction != 0 && signDirection != direction) || signs + weight > kMostAccidentalSigns)
      break;
    direction = signDirection;
    signs += weight;
    semitones += sign->semitones;
    length += sign->spelling.size();
  }
  return SpelledNote{semitones, pitchClass(semitones), length};
}

bool prefersFlats(int keyRoot, Mode mode) {
  const auto& roots = mode == Mode::Major ? kFlatMajorRoots : kFlatMinorRoots;
  return std::ranges::find(roots, pitchClass(keyRoot)) != roots.end();
}

}  // namespace zandiro
