/*
 * Declares the text for the inspector's controls as compile-time string views: visible labels,
 * accessible names, hover tooltips, keyboard shortcut strings and component ids, plus a table for
 * the clipboard menu. Tooltips follow one pattern, a short title, an em dash, then what the
 * control does. Several controls have one text for a single chord and another for a selection of
 * several. The strings are constants only, and none are built or changed here.
 */
#pragma once

#include <string_view>

namespace zandiro {

// What the inspector's controls say, show on hover and tell assistive technology.

inline constexpr std::string_view kSelectChordPrompt = "Select a chord to inspect";
// The button's label and its longer tooltip, which starts with the same words.
inline constexpr std::string_view kSuggestNextLabel = "Suggest Next";
inline constexpr std::string_view kSuggestNextTooltip =
    "Suggest Next — Open a panel of chords that plausibly follow the selected one, with a "
    "preview before adding";

// Shown beside a chord name that is only the nearest match; the tooltip gives the reason.
inline constexpr std::string_view kApproxLabel = "approx";
inline constexpr std::string_view kApproxTooltip =
    "Approx — The notes were edited by hand, so the name shown is the nearest match, not an "
    "exact one";
inline constexpr std::string_view kAnalysisTooltip =
    "Analysis — Roman numeral and functional role in the active key";
inline constexpr std::string_view kAnalysisComplexityTooltip =
    "Complexity — The harmonic vocabulary group the selected chord belongs to";
// Sits between the parts of the analysis line, such as the numeral and the role.
inline constexpr std::string_view kAnalysisSeparator = "•";

inline constexpr std::string_view kEditChordName = "Edit chord manually";
inline constexpr std::string_view kEditChordTooltip =
    "Edit Chord — Click to type standard symbols, Roman numerals, or custom notes";
// Shortcut strings are kept apart from the tooltips rather than written into them.
inline constexpr std::string_view kEditChordShortcut = "T";
inline constexpr std::string_view kEditChordDisabledTooltip =
    "Edit Chord — Manual editing is disabled for multiple selections";

inline constexpr std::string_view kClipboardName = "Clipboard actions";
inline constexpr std::string_view kClipboardTooltip =
    "Clipboard — Cut, copy, and paste actions for the selection";
// Ids name the popups, while the Name strings are the controls' accessible titles.
inline constexpr std::string_view kClipboardMenuId = "inspector-clipboard-menu";

// Each move and duration action has one text for a single chord and a "Several" text for a
// selection of more than one.
inline constexpr std::string_view kMoveLeftTooltip =
    "Move Left — Shift the selected chord earlier in the timeline";
inline constexpr std::string_view kMoveLeftSeveralTooltip =
    "Move Left — Shift the selected chords earlier in the timeline";
inline constexpr std::string_view kMoveRightTooltip =
    "Move Right — Shift the selected chord later in the timeline";
inline constexpr std::string_view kMoveRightSeveralTooltip =
    "Move Right — Shift the selected chords later in the timeline";

// Ends in "is " with a trailing space, so the combined length must be appended after it to finish
// the sentence.
inline constexpr std::string_view kSelectedTotalTooltip =
    "Selected Total — Combined length of selected cards is ";
inline constexpr std::string_view kShortenTooltip =
    "Shorten Duration — Reduce chord length by one beat";
inline constexpr std::string_view kShortenSeveralTooltip =
    "Shorten Duration — Reduce every selected chord's length by one beat";
// The bracket keys pair up: "[" shortens and "]" lengthens.
inline constexpr std::string_view kShortenShortcut = "[";
inline constexpr std::string_view kLengthenTooltip =
    "Lengthen Duration — Increase chord length by one beat";
inline constexpr std::string_view kLengthenSeveralTooltip =
    "Lengthen Duration — Increase every selected chord's length by one beat";
inline constexpr std::string_view kLengthenShortcut = "]";

// The lock control has a name and a tooltip for each of its two states, and both states share one
// shortcut.
inline constexpr std::string_view kUnlockLengthName = "Unlock length of selection";
inline constexpr std::string_view kLockLengthName = "Lock length of selection";
inline constexpr std::string_view kUnlockLengthTooltip =
    "Unlock Length — Allow the selected chord(s) to change duration during Regenerate sweeps";
inline constexpr std::string_view kLockLengthTooltip =
    "Lock Length — Preserve the selected chord(s) duration during Regenerate sweeps";
inline constexpr std::string_view kLengthLockShortcut = "Shift+L";

// The manual chord editor.
inline constexpr std::string_view kSymbolFieldTooltip =
    "Chord Name — Type a standard symbol (e.g. Cmaj7) or Roman numeral (e.g. vi)";
inline constexpr std::string_view kNotesFieldTooltip =
    "Custom Notes — Type exact notes separated by spaces (e.g. C4 E4 G4 B4)";
inline constexpr std::string_view kSymbolFieldName = "Chord name";
inline constexpr std::string_view kNotesFieldName = "Custom notes";
inline constexpr std::string_view kCustomToggleLabel = "CUSTOM";
inline constexpr std::string_view kCustomOnTooltip =
    "Custom Voicing — Saving the exact note cluster. Click to snap to the nearest standard chord.";
inline constexpr std::string_view kCustomOffTooltip =
    "Standard Voicing — Click to lock the exact notes as a custom cluster.";
inline constexpr std::string_view kSaveLabel = "Save";
inline constexpr std::string_view kCancelLabel = "Cancel";
// Id of the popup that holds the chord-name and custom-notes fields.
inline constexpr std::string_view kChordEditorId = "inspector-chord-editor";

// The clipboard menu: single chord label, several chords label.
struct ClipboardItemText {
  // Stable identifier of the menu entry; it differs from the visible text, for example
  // "copy-roman".
  std::string_view key;
  // The single and several labels only differ for the copy entries. Cut, Paste and Paste Splice
  // read the same either way.
  std::string_view single;
  std::string_view several;
  // Shortcuts are given with a "Mod" prefix token, not a fixed modifier key name.
  std::string_view shortcut;
};
// Five entries, listed in menu order.
inline constexpr ClipboardItemText kClipboardItems[] = {
    {"cut", "Cut", "Cut", "Mod+X"},
    {"copy", "Copy Name", "Copy Names", "Mod+C"},
    {"copy-roman", "Copy Roman", "Copy Romans", "Mod+Alt+C"},
    {"paste", "Paste", "Paste", "Mod+V"},
    {"paste-splice", "Paste Splice", "Paste Splice", "Mod+Shift+V"},
};

}  // namespace zandiro
