#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

#include "state/store.h"
#include "ui/frame/notifications.h"
#include "ui/frame/ui_services.h"
#include "ui/kit/action_menu.h"
#include "ui/timeline/card_gestures.h"
#include "ui/timeline/card_model.h"
#include "ui/timeline/card_row.h"
#include "ui/timeline/chord_card.h"
#include "ui/timeline/drag_image.h"
#include "ui/timeline/frame_ticker.h"
#include "ui/timeline/loop_bracket_drag.h"
#include "ui/timeline/loop_brackets.h"
#include "ui/timeline/marquee_gesture.h"
#include "ui/timeline/row_access.h"
#include "ui/timeline/row_buttons.h"
#include "ui/timeline/row_motion.h"
#include "ui/timeline/selection_strip.h"
#include "ui/timeline/timeline_geometry.h"

namespace zandiro {

// The third region of the window: the chord cards in a row that scrolls
// sideways, the loop brackets above them and the selection strip below.
// Everything the user changes goes through the store; the gestures keep only
// the state of the one in progress, and the timeline lays out the row.
//
// Its bounds are the scrolling area, which reaches past the region: give it
// boundsForRegion(). Its empty margins let the pointer through to the
// regions it overlaps.
class Timeline : public juce::Component, private RowAccess {
 public:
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
  void setMenuSafeRegion(juce::Component* region) { gestures.menu().setSafeRegion(region); }

  int cardCount() const override { return static_cast<int>(cards.size()); }
  ChordCard& card(int index) override { return *cards.at(static_cast<size_t>(index)); }
  AddChordButton& addChordButton() { return addButton; }
  SelectionStrip& selectionStrip() { return strip; }
  LoopMarker& loopStartBracket() { return startBracket; }
  LoopMarker& loopEndBracket() { return endBracket; }
  LoopMarker& loopHandle() { return handle; }
  ScrollButton& scrollLeftButton() { return scrollLeft; }
  ScrollButton& scrollRightButton() { return scrollRight; }
  juce::Viewport& scroller() override { return viewport; }
  ActionMenu* cardMenu() const { return gestures.menu().shown(); }
  bool isReorderDragging() const { return gestures.reorder().isActive(); }
  DragImage* dragImage() const { return gestures.reorder().image(); }
  SelectionMarquee* marquee() const { return marqueeGesture.view(); }

  // Escape while dragging a card.
  void cancelReorderDrag() { gestures.reorder().cancel(); }
  void scrollBy(int deltaPx) override;

  void resized() override;
  void lookAndFeelChanged() override;
  bool keyPressed(const juce::KeyPress& key) override;

 private:
  // RowAccess
  const std::vector<CardModel>& shownModels() const override { return models; }
  juce::Component& content() override { return row; }
  int leadingMargin() const override { return sideMargin; }
  bool animates() const override;
  double now() const override { return services.loop.now(); }
  void refresh() override;
  void placeRow() override;
  void startFrames() override { frames.start(); }

  // One display frame of the row's animations; false once nothing moves.
  bool frame();
  void placeLoopMarkers();
  void refreshScrollButtons();
  RowFacts rowFacts() const;

  UiServices services;
  // The cards hand their gestures to these, which outlive them.
  CardGestures gestures;
  MarqueeGesture marqueeGesture;
  LoopBracketDrag loopDrag;
  CardSlides slides;
  FrameTicker frames;

  std::vector<std::unique_ptr<ChordCard>> cards;
  std::vector<CardModel> models;
  int sideMargin = 20;

  CardRow row;
  RowViewport viewport;
  ScrollButton scrollLeft;
  ScrollButton scrollRight;
  AddChordButton addButton;
  SelectionStrip strip;
  LoopMarker handle;
  LoopMarker startBracket;
  LoopMarker endBracket;

  Subscription subscription;
  Notifications::Listener playbackListener;
  InterfaceLoop::TimerId scrollCheckTimer = 0;
};

}  // namespace zandiro
