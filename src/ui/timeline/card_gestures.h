/*
 * Implements CardHost by owning one object for each kind of gesture and forwarding each callback
 * to it. The reorder drag gets body and part pointer events, the card resize gets the grips, the
 * card buttons get the header, lock and audition, and the menu presenter gets the menu trigger.
 * The reorder drag and the menu share the same row access. The accessors let the owner reach these
 * objects directly.
 */
#pragma once

#include "ui/frame/ui_services.h"
#include "ui/timeline/card_buttons.h"
#include "ui/timeline/card_host.h"
#include "ui/timeline/card_menu_presenter.h"
#include "ui/timeline/card_resize.h"
#include "ui/timeline/reorder_drag.h"
#include "ui/timeline/row_access.h"

namespace zandiro {

// Where the cards' parts send the pointer: each gesture to the object that
// keeps it.
class CardGestures : public CardHost {
 public:
  CardGestures(UiServices& services, RowAccess& row);

  ReorderDrag& reorder() { return reorderDrag; }
  const ReorderDrag& reorder() const { return reorderDrag; }
  CardMenuPresenter& menu() { return cardMenu; }
  const CardMenuPresenter& menu() const { return cardMenu; }
  CardButtons& buttons() { return cardButtons; }

  // The interface loop taken from the services, handed to the card parts for their timers.
  InterfaceLoop& timers() override { return loop; }

  void cardPressed(int index, const juce::MouseEvent& event) override;
  void cardDragged(int index, const juce::MouseEvent& event) override;
  void cardReleased(int index, const juce::MouseEvent& event) override;
  void cardDoubleClicked(int index, juce::ModifierKeys mods) override;

  void partPressed(int index, const juce::MouseEvent& event) override;
  bool partDragged(int index, const juce::MouseEvent& event) override;
  bool partReleased(const juce::MouseEvent& event) override;

  bool cardMenuIsOpen() const override { return cardMenu.isOpen(); }
  void headerTapped(int index) override { cardButtons.headerTapped(index); }
  void selectAllCards() override { cardButtons.selectAll(); }
  void menuTriggerClicked(int index) override { cardMenu.triggerClicked(index); }

  void lockTapped(int index) override { cardButtons.lockTapped(index); }
  void lockHeld(int index) override { cardButtons.lockHeld(index); }

  void auditionStarted(int index) override { cardButtons.auditionStarted(index); }
  void auditionStopped(int index) override { cardButtons.auditionStopped(index); }

  void resizeStarted(int index, ResizeSide side) override { resize.started(index, side); }
  void resizeMoved(double deltaPx) override { resize.moved(deltaPx); }
  void resizeEnded(double deltaPx) override { resize.ended(deltaPx); }

 private:
  // Members are constructed in this order, which matches the constructor's initialiser list. When
  // CardGestures is destroyed, CardButtons' destructor stops any audition still held.
  InterfaceLoop& loop;
  ReorderDrag reorderDrag;
  CardResize resize;
  CardButtons cardButtons;
  CardMenuPresenter cardMenu;
};

}  // namespace zandiro
