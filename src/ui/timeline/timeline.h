#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/store.h"
#include "ui/frame/notifications.h"
#include "ui/frame/ui_services.h"
#include "ui/kit/action_menu.h"
#include "ui/kit/dismissal_registry.h"
#include "ui/kit/edge_fades.h"
#include "ui/timeline/card_host.h"
#include "ui/timeline/card_model.h"
#include "ui/timeline/chord_card.h"
#include "ui/timeline/drag_image.h"
#include "ui/timeline/loop_brackets.h"
#include "ui/timeline/resize_rules.h"
#include "ui/timeline/row_buttons.h"
#include "ui/timeline/selection_strip.h"
#include "ui/timeline/timeline_geometry.h"

namespace zandiro {

// The third region of the window: the chord cards in a row that scrolls
// sideways, the loop brackets above them and the selection strip below.
// Everything the user changes goes through the store; the timeline keeps
// only the state of the gesture in progress.
//
// Its bounds are the scrolling area, which reaches past the region: give it
// boundsForRegion(). Its empty margins let the pointer through to the
// regions it overlaps.
// The row's viewport, which reports every scroll.
class RowViewport : public FadingViewport {
 public:
  std::function<void()> onScroll;
  void visibleAreaChanged(const juce::Rectangle<int>& area) override {
    FadingViewport::visibleAreaChanged(area);
    if (onScroll) onScroll();
  }
};

class Timeline : public juce::Component, private CardHost, private juce::Timer {
 public:
  static constexpr double kSlideMs = 200;
  static constexpr int kMarqueeOverhang = 15;
  static constexpr int kAutoScrollZone = 80;
  static constexpr int kAutoScrollStep = 8;
  static constexpr int kDragAutoScrollZone = 60;
  static constexpr int kDragAutoScrollStep = 10;

  explicit Timeline(UiServices& services);
  ~Timeline() override;

  // The height of the timeline's region in the window column.
  int preferredHeight() const { return kTimelineRegionHeight; }
  // The scrolling area for a region of the column: 40 px above it, 20 px
  // below it, and the outer margin to each side.
  static juce::Rectangle<int> boundsForRegion(juce::Rectangle<int> region, int windowWidth);
  // The room to each side of the cards, the window's outer margin.
  void setSideMargin(int px);

  // The cards, the brackets, the strip below the cards and the Add Chord
  // button: presses there keep a multi-selection.
  bool isSelectionSafeArea(juce::Component* component) const;
  // Controls of this component stay usable while a card menu is open.
  void setMenuSafeRegion(juce::Component* region) { menuSafeRegion = region; }

  int cardCount() const { return static_cast<int>(cards.size()); }
  ChordCard& card(int index) { return *cards.at(static_cast<size_t>(index)); }
  AddChordButton& addChordButton() { return addButton; }
  SelectionStrip& selectionStrip() { return strip; }
  LoopMarker& loopStartBracket() { return startBracket; }
  LoopMarker& loopEndBracket() { return endBracket; }
  LoopMarker& loopHandle() { return handle; }
  ScrollButton& scrollLeftButton() { return scrollLeft; }
  ScrollButton& scrollRightButton() { return scrollRight; }
  juce::Viewport& scroller() { return viewport; }
  ActionMenu* cardMenu() const { return menu.getComponent(); }
  bool isReorderDragging() const { return drag.active; }
  DragImage* dragImage() const { return drag.image.get(); }
  SelectionMarquee* marquee() const { return marqueeView.get(); }

  // Escape while dragging a card.
  void cancelReorderDrag();
  void scrollBy(int deltaPx);

  void resized() override;
  void paint(juce::Graphics& g) override;
  void paintOverChildren(juce::Graphics& g) override;
  void lookAndFeelChanged() override;
  bool keyPressed(const juce::KeyPress& key) override;
  bool hitTest(int x, int y) override;

 private:
  class Row;

  // CardHost
  InterfaceLoop& timers() override { return services.loop; }
  void cardPressed(int index, const juce::MouseEvent& event) override;
  void cardDragged(int index, const juce::MouseEvent& event) override;
  void cardReleased(int index, const juce::MouseEvent& event) override;
  void cardDoubleClicked(int index, juce::ModifierKeys mods) override;
  void partPressed(int index, const juce::MouseEvent& event) override;
  bool partDragged(int index, const juce::MouseEvent& event) override;
  bool partReleased(const juce::MouseEvent& event) override;
  bool cardMenuIsOpen() const override;
  void headerTapped(int index) override;
  void selectAllCards() override;
  void menuTriggerClicked(int index) override;
  void lockTapped(int index) override;
  void lockHeld(int index) override;
  void auditionStarted(int index) override;
  void auditionStopped(int index) override;
  void resizeStarted(int index, ResizeSide side) override;
  void resizeMoved(double deltaPx) override;
  void resizeEnded(double deltaPx) override;

  void timerCallback() override;
  // Shift: the range from the last single selection; Command/Control: toggle; else alone.
  void clickCard(int index, juce::ModifierKeys mods);
  void refresh();
  void placeRow();
  void placeLoopMarkers();
  void refreshScrollButtons();
  void syncCardMenu();
  void closeMenuQuietly();
  bool animates() const;
  int cardsTop() const { return kSpaceAboveCards; }
  RowFacts rowFacts() const;

  // Reorder drag.
  void beginReorderDrag(int index, const juce::MouseEvent& event);
  void moveReorderDrag(const juce::MouseEvent& event);
  void finishReorderDrag(bool drop);
  int indexOfId(const std::string& id) const;

  // Selection rectangle.
  void marqueePressed(const juce::MouseEvent& event);
  void marqueeDragged(const juce::MouseEvent& event);
  void marqueeReleased(const juce::MouseEvent& event);

  // Loop brackets.
  void loopPressed(LoopTarget target);
  void loopMoved(LoopTarget target, double dx);
  void loopReleased(LoopTarget target, double dx);

  UiServices services;
  std::unique_ptr<Row> row;
  RowViewport viewport;
  ScrollButton scrollLeft;
  ScrollButton scrollRight;
  AddChordButton addButton;
  SelectionStrip strip;
  LoopMarker handle;
  LoopMarker startBracket;
  LoopMarker endBracket;
  std::vector<std::unique_ptr<ChordCard>> cards;
  std::vector<CardModel> models;
  int sideMargin = 20;
  juce::Component::SafePointer<juce::Component> menuSafeRegion;

  Subscription subscription;
  Notifications::Listener playbackListener;
  InterfaceLoop::TimerId scrollCheckTimer = 0;

  // The card menu shown, and whether closing it is ours rather than the user's.
  juce::Component::SafePointer<ActionMenu> menu;
  int menuIndex = -1;
  bool menuSeveral = false;
  bool closingMenuQuietly = false;
  bool menuActionRunning = false;

  // Card slides while a drag makes room.
  std::vector<double> shownX;
  std::vector<double> slideFromX;
  std::vector<int> targetX;
  double slideStartMs = 0;
  bool sliding = false;

  struct PendingPress {
    int index = -1;
    juce::Point<int> downScreen;
    juce::ModifierKeys mods;
    bool clickSelects = true;  // false for a press on a part of the card
  } press;

  struct ReorderDrag {
    bool active = false;
    std::string draggedId;
    bool carries = false;
    std::vector<std::string> order;  // the list being sorted: ids
    int from = 0;                    // the dragged card's place in it
    int over = 0;
    juce::Point<int> grab;  // pointer inside the card at the start
    juce::Point<int> lastScreen;
    std::unique_ptr<DragImage> image;
  } drag;
  // A released drag image gliding onto its card before it goes.
  std::unique_ptr<DragImage> settlingImage;
  void settleDragImage(std::unique_ptr<DragImage> image, const std::string& cardId);

  struct Marquee {
    bool active = false;
    juce::Point<int> start;  // row coordinates
    juce::Point<int> current;
    std::vector<int> startSelection;
    bool toggling = false;
  } marqueeGesture;
  std::unique_ptr<SelectionMarquee> marqueeView;

  std::optional<ResizeGesture> resize;

  struct LoopPress {
    LoopGesture gesture;
    bool moved = false;
  };
  std::optional<LoopPress> loopPress;

  std::optional<int> auditioningIndex;
};

}  // namespace zandiro
