/*
 * Registers one dismissal entry, which lives as long as the registration member does. The registry
 * asks isActive, calls collapse on dismissal, and treats controls and whatever isSafe accepts as
 * presses that keep the selection.
 */
#include "ui/frame/multi_selection_collapse.h"

namespace zandiro {

namespace {
constexpr int kCollapsePriority = -1;
}

MultiSelectionCollapse::MultiSelectionCollapse(Store& store, DismissalRegistry& dismissals,
                                               std::function<bool(juce::Component*)> isSafe) {
  DismissalEntry entry;
  entry.id = "card-multi-selection";
  // The store is captured by reference, so it must outlive this object's registration.
  entry.isActive = [&store] { return isActive(store.state()); };
  entry.onDismiss = [&store](DismissReason) { collapse(store); };
  entry.isSafeTarget = [isSafe = std::move(isSafe)](juce::Component* pressed) {
    // An empty isSafe leaves only the control check.
    return isControlTarget(pressed) || (isSafe && isSafe(pressed));
  };
  entry.priority = kCollapsePriority;
  registration = dismissals.add(std::move(entry));
}

bool MultiSelectionCollapse::isActive(const WorkbenchState& state) {
  return state.selected.size() > 1 && !state.view.openCardMenuIndex.has_value();
}

void MultiSelectionCollapse::collapse(Store& store) {
  const auto& state = store.state();
  if (state.progression.empty()) return;
  int index = state.lastSingleSelected.value_or(0);
  // A stale index falls back to the first card, for example 7 in a progression of 5 chords.
  if (index < 0 || index >= static_cast<int>(state.progression.size())) index = 0;
  store.select(index);
}

}  // namespace zandiro
