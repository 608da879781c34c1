/*
 * Counts the locked flags among the first chordCount chords. That count picks the label, tooltip
 * and enabled state: none locked, all locked, or some locked.
 */
#include "ui/header/regenerate_label.h"

#include "ui/header/header_texts.h"

namespace zandiro {

RegenerateView regenerateView(const std::vector<bool>& locked, size_t chordCount) {
  size_t lockedCount = 0;
  for (size_t i = 0; i < chordCount && i < locked.size(); ++i)
    if (locked[i]) ++lockedCount;
  if (lockedCount == 0) return {std::string(kRegenerateLabel), kRegenerateTooltip, true, true};
  // A chordCount of 0 already returned above, so reaching this line means every chord is locked.
  if (lockedCount == chordCount)
    return {std::string(kAllLockedLabel), kAllLockedTooltip, false, false};
  // For example, 4 chords with 1 locked appends "3" to the label.
  return {std::string(kRegenUnlockedLabel) + std::to_string(chordCount - lockedCount),
          kRegenUnlockedTooltip, true, true};
}

}  // namespace zandiro
