#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "state/store.h"
#include "ui/kit/action_menu.h"
#include "ui/kit/dismissal_registry.h"
#include "ui/timeline/row_access.h"

namespace zandiro {

// Shows the action menu of the card the store names in openCardMenuIndex,
// while that card is selected and not playing, and closes it otherwise.
class CardMenuPresenter {
 public:
  CardMenuPresenter(Store& store, DismissalRegistry& dismissals, RowAccess& row);
  ~CardMenuPresenter();

  // Controls of this component stay usable while the menu is open.
  void setSafeRegion(juce::Component* region) { safeRegion = region; }

  ActionMenu* shown() const { return menu.getComponent(); }
  bool isOpen() const;
  // The trigger toggles the menu of its card.
  void triggerClicked(int index);
  // Follows the store and the cards: called after every refresh.
  void sync();
  // Closes the menu without telling the store.
  void closeQuietly();

 private:
  Store& store;
  DismissalRegistry& dismissals;
  RowAccess& row;
  juce::Component::SafePointer<juce::Component> safeRegion;

  juce::Component::SafePointer<ActionMenu> menu;
  int menuIndex = -1;
  bool menuSeveral = false;
  bool closingQuietly = false;  // the close is ours rather than the user's
  bool actionRunning = false;
};

}  // namespace zandiro
