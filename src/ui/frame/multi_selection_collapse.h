#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "state/store.h"
#include "ui/kit/dismissal_registry.h"

namespace zandiro {

// While several cards are selected and no card menu is open, a plain press
// anywhere but on the cards, the keyboard bar or a control (and Escape, when
// nothing above it is open) selects the last single selection alone. The
// lowest priority: what closes a popover does not also collapse the
// selection, and Shift, Command or Control keep it.
class MultiSelectionCollapse {
 public:
  // `isSafe` says whether a pressed component belongs to the cards, their
  // brackets and selection strip, or the keyboard bar.
  MultiSelectionCollapse(Store& store, DismissalRegistry& dismissals,
                         std::function<bool(juce::Component*)> isSafe);

  static bool isActive(const WorkbenchState& state);
  static void collapse(Store& store);

 private:
  Registration registration;
};

}  // namespace zandiro
