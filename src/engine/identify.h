#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/chord_notes.h"
#include "theory/music_types.h"

namespace zandiro {

// Names any set of MIDI notes as a chord record: root, quality, inversion,
// octave and, where it reproduces the notes exactly, voicing and stretch.
// The key breaks ties towards chords that fit it and follow `previous`. A user
// voicing named like a built-in style is what that style sounds.
std::optional<Chord> identifyChord(std::span<const int> notes,
                                   std::optional<Key> key = std::nullopt,
                                   const Chord* previous = nullptr,
                                   const UserVoicings& userVoicings = {});

// A chord of that root and quality whose notes are exactly `sortedNotes`, or none.
std::optional<Chord> matchVoicing(std::span<const int> sortedNotes, int lowest, double stretch,
                                  int root, std::string_view quality,
                                  const UserVoicings& userVoicings = {});

struct RootMatch {
  Chord chord;
  bool exact = false;
};
RootMatch matchRoot(std::span<const int> sortedNotes, int lowest, double stretch, int root,
                    std::span<const std::string_view> qualities,
                    const UserVoicings& userVoicings = {});

// The candidate with the best weight, inversion, key fit and function flow.
const Chord& pickBestCandidate(std::span<const Chord> candidates, std::optional<Key> key,
                               const Chord* previous);

// The likeliest root of sorted notes by interval weights; the bass unless clearly beaten.
int guessRoot(std::span<const int> sortedNotes);

// The quality nearest to pitch classes above a root (listed in ascending note order).
std::string_view nearestQuality(std::span<const int> pitchClasses);

// The chord as it should be analysed: hand-edited notes, dirt or stretch are named anew.
Chord resolveShownChord(const Chord& chord, const Key& key, const UserVoicings& userVoicings = {});

}  // namespace zandiro
