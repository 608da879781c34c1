/*
 * Holds the fixed texts of the keyboard bar and its voicing menu as compile-time string views,
 * turned into display strings through uiString where used. Tooltips follow the "Heading — detail"
 * form. kDeletePresetTooltip ends in a space because the bar appends the quoted preset name to it.
 */
#pragma once

#include <string_view>

namespace zandiro {

// What the keyboard bar's controls say, show on hover and tell assistive technology.

inline constexpr std::string_view kPerformanceVoicingName = "Performance voicing";
// Drawn by VoicingButton at the right edge in the mono font at kArrowSize.
inline constexpr std::string_view kVoicingMenuArrow = "▾";
inline constexpr std::string_view kVoicingMenuId = "voicing-menu";

inline constexpr std::string_view kImportPresetLabel = "Import preset...";
inline constexpr std::string_view kExportPresetLabel = "Export preset";
inline constexpr std::string_view kDeleteActivePresetLabel = "Delete active preset";
inline constexpr std::string_view kDeleteAllPresetsLabel = "Delete all custom presets";

inline constexpr std::string_view kExtractLabel = "Extract";
inline constexpr std::string_view kConfirmDeleteLabel = "Confirm delete";
inline constexpr std::string_view kConfirmClearAllLabel = "Confirm clear all";
// Shown only while a deletion of the active preset is armed.
inline constexpr std::string_view kDeletePresetTooltip =
    "Delete Preset — Click again to confirm deleting the custom preset ";
inline constexpr std::string_view kDeletePresetsTooltip =
    "Delete Presets — Remove every custom voicing preset";

inline constexpr std::string_view kPianoName = "Chord on keyboard";

}  // namespace zandiro
