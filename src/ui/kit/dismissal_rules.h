#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace zandiro {

// What the dismissal rules need to know of one registered entry for one press.
struct EntryView {
  int priority = 0;
  bool active = false;
  bool inside = false;  // the press fell within its guarded region or a safe area
  bool swallowClick = false;
};

struct PressDecision {
  std::optional<std::size_t> dismiss;  // index of the entry to dismiss, if any
  bool swallow = false;
};

// Active entries are taken from the highest priority down (in registration
// order within a priority); those below 0 are skipped while Shift, Command or
// Control is held. The first one the press is not inside is dismissed.
PressDecision decidePress(const std::vector<EntryView>& entries, bool shiftCommandOrControl);

// Escape dismisses every active entry of the highest priority present.
std::vector<std::size_t> entriesForEscape(const std::vector<EntryView>& entries);

}  // namespace zandiro
