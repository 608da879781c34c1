#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zandiro {

// What the Regenerate button says and whether it works, from the lock flags.
struct RegenerateView {
  std::string label;
  std::string_view tooltip;
  bool enabled = true;
  bool showsShortcut = true;  // Mod+Enter regenerates too, unless all is locked
};

inline constexpr std::string_view kRegenerateTooltip =
    "Regenerate — Builds a fresh progression from the current key, mood and complexity";
inline constexpr std::string_view kRegenUnlockedTooltip =
    "Regen — Rebuilds the unlocked chords and leaves the locked ones untouched";
inline constexpr std::string_view kAllLockedTooltip =
    "Locked State — Unlock a chord before regenerating";

// `locked` holds one flag per chord; missing flags count as unlocked.
RegenerateView regenerateView(const std::vector<bool>& locked, size_t chordCount);

}  // namespace zandiro
