#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

#include "state/store.h"
#include "ui/timeline/drag_image.h"
#include "ui/timeline/row_access.h"

namespace zandiro {

// A press on a card, which becomes a click that selects or, once the pointer
// has gone far enough, a drag that reorders the row. A drag of a selected
// card carries the selection: its other cards leave the row while it runs.
// The card's image follows the pointer and on release glides onto its card.
class ReorderDrag {
 public:
  static constexpr double kSettleSeconds = 0.18;

  ReorderDrag(Store& store, RowAccess& row);
  ~ReorderDrag();

  // The press on a card; `clickSelects` is false for a press on a part of it
  // (header, lock, audition strip), whose release is the part's own.
  void pressed(int index, const juce::MouseEvent& event, bool clickSelects);
  void dragged(int index, const juce::MouseEvent& event);
  void released(int index, const juce::MouseEvent& event);
  // A part's release: true when it ended a drag.
  bool partReleased(const juce::MouseEvent& event);
  // Escape: the cards go back where they were.
  void cancel();

  bool isActive() const { return active; }
  DragImage* image() const { return dragImage.get(); }
  juce::Point<int> pointerOnScreen() const { return lastScreen; }
  // The dragged card's index in the progression; -1 without a drag.
  int draggedIndex() const;
  // Whether a card stands in the row while this drag runs.
  bool keepsInRow(const std::string& chordId, bool selected) const;
  // The shown cards' order with the dragged one moved to where it would drop.
  std::vector<int> placedOrder(std::vector<int> slots) const;

  // Moves a released image on; false once it has landed.
  bool advanceSettle(double now);

 private:
  void begin(int index, const juce::MouseEvent& event);
  void move(const juce::MouseEvent& event);
  void finish(bool drop);
  void settle(std::unique_ptr<DragImage> image, const std::string& cardId);
  int indexOfId(const std::string& id) const;

  Store& store;
  RowAccess& row;

  struct PendingPress {
    int index = -1;
    juce::Point<int> downScreen;
    juce::ModifierKeys mods;
    bool clickSelects = true;
  } press;

  bool active = false;
  std::string draggedId;
  bool carries = false;
  std::vector<std::string> order;  // the list being sorted: ids
  int from = 0;                    // the dragged card's place in it
  int over = 0;
  juce::Point<int> grab;  // pointer inside the card at the start
  juce::Point<int> lastScreen;
  std::unique_ptr<DragImage> dragImage;

  struct Settling {
    std::unique_ptr<DragImage> image;
    juce::Rectangle<int> from;
    juce::Point<int> landing;
    double startTime = 0;
  };
  std::unique_ptr<Settling> settling;
};

}  // namespace zandiro
