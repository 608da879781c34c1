/*
 * Holds the header's user-facing strings as constexpr views of string literals, valid for the
 * whole program: captions, "Name — description" tooltips, accessible names, button labels,
 * shortcut texts and the Type In placeholder. Strings with ♭, ♯ or an em dash hold UTF-8 in the
 * source, so a view's size() counts bytes, not characters.
 */
#pragma once

#include <array>
#include <string_view>

namespace zandiro {

// What the header's controls say, show on hover and tell assistive technology.

inline constexpr std::string_view kKeyCaption = "Key";
// The tooltip says that choosing a key also locks it.
inline constexpr std::string_view kKeyTooltip =
    "Key Root — Set the global tonal center. Changing it locks the key.";
inline constexpr std::string_view kKeyAccessibleName = "Key root";

inline constexpr std::string_view kMoodCaption = "Mood";
inline constexpr std::string_view kMoodTooltip = "Mood — Set the global scale mode: major or minor";
// Two short segment labels, in the order the mood control shows them.
inline constexpr std::array<std::string_view, 2> kMoodLabels{"MAJ", "MIN"};

inline constexpr std::string_view kDetectedCaption = "Detected";
inline constexpr std::string_view kDetectedAccessibleName = "Detected key";
// Followed by the detected key's root and mode, "A Minor".
inline constexpr std::string_view kAdoptKeyTooltip =
    "Adopt Key — Adopt and lock the detected key: ";
inline constexpr std::string_view kKeyMatchesTooltip =
    "Key Matches — The active key matches the detected key: ";

// The tooltip and accessible-name strings come in sharps and flats pairs, one of each pair for
// each accidental direction.
inline constexpr std::string_view kSwitchToSharpsTooltip = "Accidentals — Switch to sharps (♯)";
inline constexpr std::string_view kSwitchToFlatsTooltip = "Accidentals — Switch to flats (♭)";
inline constexpr std::string_view kSwitchToSharpsName = "Switch to sharp accidentals";
inline constexpr std::string_view kSwitchToFlatsName = "Switch to flat accidentals";

inline constexpr std::string_view kComplexityCaption = "Complexity";
inline constexpr std::string_view kComplexityTooltip =
    "Complexity — Harmonic vocabulary the generator draws from when creating or regenerating "
    "chords";

// One complexity segment: a short label shown on the segment, and a longer tooltip listing its
// chord qualities.
struct ComplexityOption {
  std::string_view label;
  std::string_view tooltip;
};

// In the order of the complexity levels.
inline constexpr std::array<ComplexityOption, 6> kComplexityOptions{{
    {"Dyads",
     "Dyads — Two-note intervals: 5ths (power chords), major and minor 3rds, major and minor "
     "2nds, 4ths, tritones, and bare 6th and 7th shells"},
    {"Triads", "Triads — Three-note chords: major, minor, diminished, augmented, and major ♭5"},
    {"Sus/Add",
     "Sus/Add — Suspended and added-note chords: sus2, sus4, sus2/4, add9, add11, 6, m6, 6/9, "
     "add♭9, and add♯11"},
    {"7ths",
     "Sevenths — Four-note sevenths: maj7, m7, dominant 7, m7♭5, dim7, m(maj7), maj7♯5, and "
     "7sus4"},
    {"Ext",
     "Extensions — Five+ note extensions: maj9, m9, dominant 9, 11ths and 13ths of each quality, "
     "and 9sus4/13sus4"},
    {"Alt",
     "Alterations — Altered dominant and modal colors: 7♭5, 7♯5, 7♭9, 7♯9, 7♯11, 7♭13, 7♭9♭13, "
     "7♭9♯11, 7♯9♯11, 7♯9♭13, maj7♯11, m7♭9, and alt"},
}};

// The three label forms for the Regenerate button; kRegenUnlockedLabel ends in a space so that a
// count can follow it directly.
inline constexpr std::string_view kRegenerateLabel = "Regenerate";
inline constexpr std::string_view kRegenUnlockedLabel = "Regen ";  // then the unlocked count
inline constexpr std::string_view kAllLockedLabel = "All locked";
// Shortcut texts are shown to the user, not parsed here.
inline constexpr std::string_view kRegenerateShortcut = "Mod+Enter";

inline constexpr std::string_view kTypeInCaption = "Type In";
inline constexpr std::string_view kTypeInButtonText = "Chords or Roman";
inline constexpr std::string_view kTypeInTooltip =
    "Type In — Click to type or paste standard chord names or Roman numerals";
inline constexpr std::string_view kTypeInShortcut = "Shift+T";
inline constexpr std::string_view kTypeInAccessibleName = "Type in a progression";
// Two spaces separate the example groups in the placeholder.
inline constexpr std::string_view kTypeInPlaceholder =
    "Chords or Roman e.g.  Cmaj7 Am7 Dm7 G7  or  I vi IV V";
inline constexpr std::string_view kTypeInSave = "SAVE";
inline constexpr std::string_view kTypeInCancel = "CANCEL";
// The key for the Type In entry in a dismissal registry, used the way NumberField passes its own
// id as an entry's .id.
inline constexpr std::string_view kTypeInDismissalId = "topbar-type-in";

}  // namespace zandiro
