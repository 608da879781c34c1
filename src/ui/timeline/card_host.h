#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "loop/interface_loop.h"
#include "state/workbench_state.h"

namespace zandiro {

// What a card's parts hand their gestures to: the timeline, which turns them
// into store actions and keeps the transient gesture state.
class CardHost {
 public:
  virtual ~CardHost() = default;

  virtual InterfaceLoop& timers() = 0;

  // The card body: clicks, double-clicks and the reorder drag.
  virtual void cardPressed(int index, const juce::MouseEvent& event) = 0;
  virtual void cardDragged(int index, const juce::MouseEvent& event) = 0;
  virtual void cardReleased(int index, const juce::MouseEvent& event) = 0;
  virtual void cardDoubleClicked(int index, juce::ModifierKeys mods) = 0;

  // A press on the header, the lock or the audition strip: the card can be
  // dragged from there too, but the release is the part's, not a click.
  virtual void partPressed(int index, const juce::MouseEvent& event) = 0;
  // True once the press has become a reorder drag.
  virtual bool partDragged(int index, const juce::MouseEvent& event) = 0;
  // True when the release ended a reorder drag, which leaves the part's own action out.
  virtual bool partReleased(const juce::MouseEvent& event) = 0;

  // The header strip.
  virtual bool cardMenuIsOpen() const = 0;
  virtual void headerTapped(int index) = 0;
  virtual void selectAllCards() = 0;
  virtual void menuTriggerClicked(int index) = 0;

  virtual void lockTapped(int index) = 0;
  virtual void lockHeld(int index) = 0;

  virtual void auditionStarted(int index) = 0;
  virtual void auditionStopped(int index) = 0;

  virtual void resizeStarted(int index, ResizeSide side) = 0;
  virtual void resizeMoved(double deltaPx) = 0;
  virtual void resizeEnded(double deltaPx) = 0;
};

}  // namespace zandiro
