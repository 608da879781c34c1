/*
 * Keeps at most one card action menu on screen, in step with the store's openCardMenuIndex.
 * Trigger clicks only write that index. sync, run after refreshes, compares the wanted menu (card
 * index, and whether several cards are selected) with the shown one and rebuilds it on any
 * difference. Closes the user makes clear the index in the store; closes the presenter makes
 * itself go through closeQuietly and leave the store alone.
 */
#include "ui/timeline/card_menu_presenter.h"

#include <string>

#include "ui/timeline/card_menu.h"
#include "ui/timeline/chord_card.h"

namespace zandiro {

CardMenuPresenter::CardMenuPresenter(Store& store, DismissalRegistry& dismissals, RowAccess& row)
    : store(store), dismissals(dismissals), row(row) {}

// Closing quietly keeps teardown from writing to the store.
CardMenuPresenter::~CardMenuPresenter() { closeQuietly(); }

bool CardMenuPresenter::isOpen() const {
  return menu != nullptr && store.state().view.openCardMenuIndex.has_value();
}

// Clicking the open card's trigger clears the index; any other card's trigger opens that card's
// menu.
void CardMenuPresenter::triggerClicked(int index) {
  const auto open = store.state().view.openCardMenuIndex;
  store.setOpenCardMenuIndex(open == index ? std::nullopt : std::optional<int>(index));
}

void CardMenuPresenter::closeQuietly() {
  if (menu == nullptr) return;
  // Set around close() so the onClose handler, if it runs, leaves openCardMenuIndex in the store
  // untouched.
  closingQuietly = true;
  menu->close();
  closingQuietly = false;
  menu = nullptr;
  menuIndex = -1;
}

void CardMenuPresenter::sync() {
  // Store changes during an action are skipped here; `run` calls sync once the work has finished.
  if (actionRunning) return;
  const WorkbenchState& state = store.state();
  const auto open = state.view.openCardMenuIndex;
  const auto& models = row.shownModels();
  const bool wanted = open && *open >= 0 && *open < row.cardCount() &&
                      models[size_t(*open)].selected && !models[size_t(*open)].playing;
  if (!wanted) {
    closeQuietly();
    return;
  }
  const bool several = state.selected.size() > 1;
  // The open menu is kept only for the same card and the same one-or-several mode, since the
  // action set differs between the modes.
  if (menu != nullptr && menuIndex == *open && menuSeveral == several) return;
  closeQuietly();
  const int index = *open;
  auto run = [this](std::function<void()> work) {
    actionRunning = true;
    work();
    actionRunning = false;
    sync();
  };
  ActionMenuOptions options;
  options.entryId = "card-menu-" + std::to_string(index);
  options.priority = 1;
  options.swallowClick = true;
  // Presses on any trigger never dismiss the menu, because triggerClicked does the toggling. Other
  // controls count only inside the safe region.
  options.isSafeTarget = [this](juce::Component* pressed) {
    for (auto* c = pressed; c != nullptr; c = c->getParentComponent())
      if (dynamic_cast<CardMenuTrigger*>(c) != nullptr) return true;
    return safeRegion != nullptr && pressed != nullptr && safeRegion->isParentOf(pressed) &&
           isControlTarget(pressed);
  };
  options.onClose = [this] {
    menu = nullptr;
    menuIndex = -1;
    if (!closingQuietly) store.setOpenCardMenuIndex(std::nullopt);
  };
  menuIndex = index;
  menuSeveral = several;
  menu = ActionMenu::show(row.card(index).menuTrigger(), cardMenuActions(store, index, run),
                          dismissals, std::move(options));
}

}  // namespace zandiro
