#pragma once

#include <string_view>

namespace zandiro {

// Every named notification and host event the workbench sends or listens to.

// Application-wide notifications without data.
inline constexpr std::string_view kOpenHelpNotification = "brevika:open-help";
inline constexpr std::string_view kFocusTypeInNotification = "brevika:focus-type-in";
// Sent whenever notes go to the MIDI output; the control bar lights its output light.
inline constexpr std::string_view kMidiOutNotification = "brevika:midi-out";

// What the desktop menu sends the interface.
inline constexpr std::string_view kMenuHelpEvent = "menu:help";
inline constexpr std::string_view kMenuCopyRomansEvent = "menu:copy-romans";

// The host event that carries every MIDI message to the interface.
inline constexpr std::string_view kMidiMessageEvent = "midi://message";

}  // namespace zandiro
