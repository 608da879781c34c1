#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chord_notes.h"
#include "engine/random.h"
#include "engine/user_voicings.h"
#include "model/note_buffer.h"

namespace zandiro {

// The built-in styles in menu order; user voicings follow them in the menus.
inline constexpr std::array<std::string_view, 9> kVoicingStyles{
    "Close", "Drop 2", "Drop 3", "Spread", "Open", "Guitar", "Shell", "Root + Octave", "Just Bass"};

bool isVoicingStyle(std::string_view name);

// Spreads a chord's close-position notes by a user voicing of that name (which
// wins over a built-in style of the same name) or a built-in style; an unknown
// name keeps close position. The result is ascending.
std::vector<int> applyVoicingStyle(std::span<const int> notes, std::string_view name, int root,
                                   const UserVoicings& userVoicings = {});
// The same on a chord's notes held in a buffer, in place and without the heap.
void applyVoicingStyleInPlace(NoteBuffer& notes, std::string_view name, int root,
                              const UserVoicings& userVoicings = {});
// The same for the style at that position of kVoicingStyles, skipping the name
// lookup (a user voicing of its name still wins); any other position keeps close.
void applyVoicingStyleInPlace(NoteBuffer& notes, size_t styleIndex, int root,
                              const UserVoicings& userVoicings = {});

// The per-voice octave offsets that turn the chord's close position into the
// notes it sounds; none when the chord sounds nothing.
std::optional<std::vector<int>> deriveUserVoicing(const Chord& c,
                                                  const UserVoicings& userVoicings = {});

// The inversion and octave (3..5) that put the chord's close position nearest
// in mean pitch to the previous chord's close position.
struct VoicingFit {
  int inversion;
  int octave;
};
VoicingFit fitToPrevious(const Chord& previous, const Chord& chord);

// Fits every chord after the first to the chord before it; Rests are skipped.
Progression fitProgression(const Progression& p);

// The chord in another built-in style, marked as keeping its own voicing.
Chord revoice(const Chord& c, const UserVoicings& userVoicings,
              const RandomSource& random = defaultRandomSource());
// The same in a workbench without user voicings.
inline Chord revoice(const Chord& c, const RandomSource& random = defaultRandomSource()) {
  return revoice(c, UserVoicings{}, random);
}

}  // namespace zandiro
