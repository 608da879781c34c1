/*
 * Collects the file and sharing bar's fixed texts: button labels, accessible names, tooltips, the
 * chooser titles and file pattern, and status messages, plus two timeouts in seconds. Every text
 * is a constexpr string_view in UTF-8, so the em dashes and the warning sign take several bytes
 * each and size() counts bytes, not characters; file_dialogs.cpp passes its texts through uiString
 * before handing them to the windowing library.
 */
#pragma once

#include <array>
#include <string_view>

namespace zandiro {

// What the file and sharing bar's controls say, show on hover, tell
// assistive technology and report on the status line.

inline constexpr std::string_view kImportTooltip =
    "Import MIDI — Load a MIDI file (.mid, .midi) as a chord progression";
// Equal in text to the chooser title, but a separate constant, so changing one leaves the other as
// it is.
inline constexpr std::string_view kImportAccessibleName = "Import MIDI file";
inline constexpr std::string_view kImportChooserTitle = "Import MIDI file";
// Semicolon-separated wildcards, the form a juce::FileChooser takes for its filter.
inline constexpr std::string_view kMidiFilePatterns = "*.mid;*.midi";

inline constexpr std::string_view kExportMidiLabel = "MIDI";
inline constexpr std::string_view kExportWavLabel = "WAV";
inline constexpr std::string_view kExportWavBusyLabel = "...";
inline constexpr std::string_view kExportMidiAccessibleName = "Export as MIDI";
inline constexpr std::string_view kExportWavAccessibleName = "Export as WAV";
// The em dash is a multi-byte UTF-8 character, so this text must be read as UTF-8 wherever it is
// shown.
inline constexpr std::string_view kExportMidiTooltip =
    "Export MIDI — Download progression as a standard MIDI file (.mid)";
inline constexpr std::string_view kExportWavTooltip =
    "Export WAV — Download losslessly rendered audio (.wav)";
inline constexpr std::string_view kSaveChooserTitle = "Save export";

inline constexpr std::string_view kShareLabel = "Share";
inline constexpr std::string_view kPasteLabel = "Paste";
inline constexpr std::string_view kShareAccessibleName = "Share as link";
inline constexpr std::string_view kPasteAccessibleName = "Paste link";
// The two adjacent literals are joined into a single string at compile time.
inline constexpr std::string_view kShareTooltip =
    "Share as Link — Copy a URL that restores the whole session: chords, key, mood, tempo, "
    "locks, voicings, and presets";
inline constexpr std::string_view kPasteTooltip =
    "Paste Link — Load a session from a Zandiro link on your clipboard";

inline constexpr std::string_view kResetAccessibleName = "Reset Progression";
inline constexpr std::string_view kResetTooltip = "Reset — Clear the progression and start fresh";
inline constexpr std::string_view kResetShortcut = "Mod+Alt+R";
inline constexpr std::string_view kConfirmResetTooltip =
    "Confirm Reset — Click again to clear the progression";

inline constexpr std::string_view kHelpAccessibleName = "Help and About";
inline constexpr std::string_view kHelpTooltip = "Help & About — Version, contact, and more";

// Status texts.
inline constexpr std::string_view kLinkTooLargeStatus =
    "This link is too large to share. Try a shorter progression, or export MIDI instead.";
inline constexpr std::string_view kCopyBlockedStatus =
    "Could not copy the share link — clipboard access was blocked";
inline constexpr std::string_view kClipboardUnreadableStatus =
    "Could not read the clipboard — paste the link into the address bar instead.";
// The apostrophe is plain ASCII, so the text keeps the same bytes under any reading.
inline constexpr std::string_view kNotALinkStatus = "That doesn't look like a Zandiro link.";
// Followed by the written file's name.
inline constexpr std::string_view kSavedStatus = "Saved ";
// Followed by the file's name, ": " and the system's reason.
inline constexpr std::string_view kSaveFailedStatus = "⚠️ Could not save ";

// The screenshot writer advances its clock by exactly this before pressing Share.
inline constexpr double kResetArmedSeconds = 3;
// The screenshot writer advances its clock by exactly this before starting the WAV export.
inline constexpr double kShareConfirmedSeconds = 1.5;

}  // namespace zandiro
