/*
 * Holds the user-facing strings of the timeline as compile-time string_views: tooltips, accessible
 * names, shortcut labels, audition status labels and short status words. Most tooltips pair a
 * short title with a description after an em dash, and several controls have both a tooltip and a
 * separately worded accessible name. Keeping the texts together lets the wording change without
 * touching the components that show it.
 */
#pragma once

#include <string_view>

namespace zandiro::timeline_texts {

inline constexpr std::string_view kHeaderTooltip =
    "Colored Card Header — Click it to select the chord, long-press to select all";
inline constexpr std::string_view kChordOptions = "Chord options";
inline constexpr std::string_view kSelectionOptions = "Selection options";
inline constexpr std::string_view kChordMenuTooltip =
    "More Actions — Open the action menu for the chord";
inline constexpr std::string_view kSelectionMenuTooltip =
    "More Actions — Open the action menu for the selected chords";
inline constexpr std::string_view kLockTooltip =
    "Lock Chord — Preserve the chord unchanged when running Regenerate";
inline constexpr std::string_view kUnlockTooltip =
    "Unlock Chord — Allow the chord to change when running Regenerate";
inline constexpr std::string_view kLockShortcut = "L";
// The two adjacent literals are joined by the compiler. The trailing space in the first keeps the
// words apart, and the same holds for kAddChordTooltip.
inline constexpr std::string_view kLengthLockedTooltip =
    "Length Locked — The chord keeps its duration when running Regenerate. Toggle the lock in "
    "the Inspector.";
inline constexpr std::string_view kAuditionTooltip =
    "Audition Chord — Hold to play and preview notes";
inline constexpr std::string_view kAuditionShortcut = "Enter";
inline constexpr std::string_view kAuditionName = "Hold to audition this chord";
// The idle and playing labels come in full and short forms; each short form is only the symbol
// that starts its full form.
inline constexpr std::string_view kAuditionIdle = "▶ hold";
inline constexpr std::string_view kAuditionPlaying = "♪ playing";
inline constexpr std::string_view kAuditionIdleShort = "▶";
inline constexpr std::string_view kAuditionPlayingShort = "♪";
inline constexpr std::string_view kResizeRightTooltip =
    "Resize Right — Drag right boundary to change length";
inline constexpr std::string_view kResizeLeftTooltip =
    "Resize Left — Drag left boundary to change length";
inline constexpr std::string_view kResizeRightName = "Resize chord length";
inline constexpr std::string_view kResizeLeftName = "Resize left boundary";
inline constexpr std::string_view kAddChordTooltip =
    "Add Chord — Append a chord that continues the progression, drawn from the current key, "
    "mood and complexity";
inline constexpr std::string_view kAddChordName = "Add chord";
inline constexpr std::string_view kScrollLeftTooltip = "Scroll Left — Hold to scroll timeline left";
inline constexpr std::string_view kScrollRightTooltip =
    "Scroll Right — Hold to scroll timeline right";
// These accessible names say "carousel" where the matching tooltips say "timeline", so searches
// for one word miss the other.
inline constexpr std::string_view kScrollLeftName = "Scroll carousel left";
inline constexpr std::string_view kScrollRightName = "Scroll carousel right";
inline constexpr std::string_view kLoopStartTooltip =
    "Loop Start — Drag to set where the loop starts";
inline constexpr std::string_view kLoopEndTooltip = "Loop End — Drag to set where the loop ends";
inline constexpr std::string_view kMoveLoopTooltip =
    "Move Loop — Drag to shift the whole loop region, or click for more settings";
inline constexpr std::string_view kGroupedStatus = "Grouped selected chords to drag together";
inline constexpr std::string_view kApprox = "approx.";
// The same em dash that separates title from description inside the tooltips above.
inline constexpr std::string_view kDash = "—";

}  // namespace zandiro::timeline_texts
