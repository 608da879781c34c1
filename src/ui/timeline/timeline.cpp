#include "ui/timeline/timeline.h"

#include <algorithm>
#include <cmath>

#include "audio/playback_controller.h"
#include "ui/frame/frame_layout.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/timeline/loop_bracket_rules.h"

namespace zandiro {

Timeline::Timeline(UiServices& services)
    : services(services),
      gestures(this->services, *this),
      marqueeGesture(services.store, *this),
      loopDrag(services.store, services.notifications, handle),
      frames(services.loop, [this] { return frame(); }),
      row(cards),
      scrollLeft(-1, services.loop, [this](int dx) { scrollBy(dx); }),
      scrollRight(1, services.loop, [this](int dx) { scrollBy(dx); }),
      strip({[this](const juce::MouseEvent& e) { marqueeGesture.pressed(e); },
             [this](const juce::MouseEvent& e) { marqueeGesture.dragged(e); },
             [this](const juce::MouseEvent& e) { marqueeGesture.released(e); }}),
      handle(LoopTarget::Whole, loopDrag.callbacks()),
      startBracket(LoopTarget::Start, loopDrag.callbacks()),
      endBracket(LoopTarget::End, loopDrag.callbacks()) {
  // Only what is drawn catches the pointer; the margins belong to the regions beneath.
  setInterceptsMouseClicks(false, true);
  setAlwaysOnTop(true);
  viewport.setScrollBarsShown(false, false, false, true);
  viewport.setViewedComponent(&row, false);
  viewport.setInterceptsMouseClicks(false, true);
  if (auto* holder = row.getParentComponent()) holder->setInterceptsMouseClicks(false, true);
  viewport.onScroll = [this] { refreshScrollButtons(); };
  addAndMakeVisible(viewport);
  addChildComponent(scrollLeft);
  addChildComponent(scrollRight);

  row.addAndMakeVisible(strip);
  row.addAndMakeVisible(addButton);
  row.addAndMakeVisible(handle);
  row.addAndMakeVisible(startBracket);
  row.addAndMakeVisible(endBracket);
  addButton.onClick = [this] { this->services.store.addChord(); };

  subscription = services.store.subscribe([this] { refresh(); });
  playbackListener = services.notifications.listen(std::string(kPlaybackChangedNotification),
                                                   [this] { refresh(); });
  refresh();
}

Timeline::~Timeline() {
  frames.stop();
  if (scrollCheckTimer != 0) services.loop.cancel(scrollCheckTimer);
  subscription.unsubscribe();
  gestures.menu().closeQuietly();
  gestures.buttons().stopAudition();
}

juce::Rectangle<int> Timeline::boundsForRegion(juce::Rectangle<int> region, int windowWidth) {
  const int margin = outerMargin(windowWidth);
  return {region.getX() - margin, region.getY() - kScrollAreaAboveRegion,
          region.getWidth() + 2 * margin,
          region.getHeight() + kScrollAreaAboveRegion + kScrollAreaBelowRegion};
}

void Timeline::setSideMargin(int px) {
  if (sideMargin == px) return;
  sideMargin = px;
  resized();
}

bool Timeline::isSelectionSafeArea(juce::Component* component) const {
  for (auto* c = component; c != nullptr; c = c->getParentComponent()) {
    if (c == &strip || c == &addButton || c == &handle || c == &startBracket || c == &endBracket)
      return true;
    if (auto* chordCard = dynamic_cast<ChordCard*>(c))
      return std::any_of(cards.begin(), cards.end(),
                         [chordCard](const auto& owned) { return owned.get() == chordCard; });
    if (c == this) return false;
  }
  return false;
}

bool Timeline::animates() const { return isShowing() && !services.reducedMotion; }

RowFacts Timeline::rowFacts() const {
  RowFacts facts;
  const Store& store = services.store;
  facts.key = store.effectiveKey();
  facts.accidentals = store.state().accidentals;
  facts.playingIndex = services.playback.playingIndex();
  facts.playingStep = services.playback.playingStep();
  facts.dragRunning = gestures.reorder().isActive();
  if (const int dragged = gestures.reorder().draggedIndex(); dragged >= 0)
    facts.draggedIndex = dragged;
  return facts;
}

void Timeline::refresh() {
  const WorkbenchState& state = services.store.state();
  const size_t previousCount = cards.size();
  models = cardModels(state, rowFacts(), &models);
  while (cards.size() > models.size()) cards.pop_back();
  while (cards.size() < models.size()) {
    cards.push_back(std::make_unique<ChordCard>(static_cast<CardHost&>(gestures)));
    row.addAndMakeVisible(*cards.back());
  }
  const bool animate = animates();
  bool transitioning = false;
  const double time = now();
  for (size_t i = 0; i < cards.size(); ++i) {
    cards[i]->setModel(models[i], animate);
    transitioning = cards[i]->advanceTransition(time) || transitioning;
  }
  if (transitioning) frames.start();
  placeRow();
  gestures.menu().sync();
  if (cards.size() != previousCount) {
    // Cards take a moment to settle; look at the ends again shortly.
    if (scrollCheckTimer != 0) services.loop.cancel(scrollCheckTimer);
    scrollCheckTimer = services.loop.callAfter(0.1, [this] {
      scrollCheckTimer = 0;
      refreshScrollButtons();
    });
  }
  refreshScrollButtons();
}

void Timeline::placeRow() {
  const WorkbenchState& state = services.store.state();
  const ReorderDrag& reorder = gestures.reorder();
  // While a selection is carried, its other cards leave the row.
  std::vector<int> widths;
  std::vector<int> shown;
  for (size_t i = 0; i < cards.size(); ++i) {
    const bool hidden = !reorder.keepsInRow(state.progression[i].id, models[i].selected);
    cards[i]->setVisible(!hidden);
    if (hidden) continue;
    shown.push_back(static_cast<int>(i));
    widths.push_back(models[i].width);
  }
  const RowLayout layout = layoutRow(widths);

  // During a drag the cards stand where the move would put them: the ones
  // between the old and new place make room, the dragged one takes its slot.
  std::vector<int> slots(shown.size());
  for (size_t k = 0; k < shown.size(); ++k) slots[k] = static_cast<int>(k);
  slots = reorder.placedOrder(std::move(slots));
  std::vector<int> placedWidths;
  for (int k : slots) placedWidths.push_back(widths[static_cast<size_t>(k)]);
  const RowLayout placed = layoutRow(placedWidths);
  std::vector<int> places(cards.size(), 0);
  for (size_t position = 0; position < slots.size(); ++position) {
    const size_t i = static_cast<size_t>(shown[static_cast<size_t>(slots[position])]);
    places[i] = sideMargin + placed.lefts[position];
  }
  slides.moveTo(places, reorder.isActive() && animates(), now());
  if (slides.isSliding()) frames.start();
  for (size_t i = 0; i < cards.size(); ++i)
    cards[i]->setBounds(slides.shownX(i), kSpaceAboveCards, models[i].width, kCardHeight);

  const int rowWidth = sideMargin * 2 + layout.width;
  row.setSize(std::max(rowWidth, viewport.getWidth()), kScrollAreaHeight);
  addButton.setBounds(sideMargin + layout.addChordLeft, kSpaceAboveCards, kAddChordWidth,
                      kCardHeight);
  strip.setBounds(0, kSpaceAboveCards + kCardHeight, row.getWidth(), kSpaceBelowCards);
  placeLoopMarkers();
}

void Timeline::placeLoopMarkers() {
  const WorkbenchState& state = services.store.state();
  const bool shown = state.loop && !state.progression.empty();
  handle.setVisible(shown);
  startBracket.setVisible(shown);
  endBracket.setVisible(shown);
  if (!shown) return;
  const std::vector<int> lengths = shownLengths(state.progression);
  const bool hollow = loopBracketsHollow(state.loopBracketsEnabled, state.loopStart, state.loopEnd,
                                         totalBeats(lengths));
  startBracket.setHollow(hollow);
  endBracket.setHollow(hollow);
  const int startX =
      sideMargin + static_cast<int>(std::lround(beatToPosition(lengths, state.loopStart)));
  const int endX =
      sideMargin + static_cast<int>(std::lround(beatToPosition(lengths, state.loopEnd)));
  const int size = LoopMarker::kBracketSize;
  const int bracketY = kSpaceAboveCards - LoopMarker::kBracketAboveCards;
  startBracket.setBounds(startX, bracketY, size, size);
  endBracket.setBounds(endX - size, bracketY, size, size);
  handle.setBounds(startX, kSpaceAboveCards - LoopMarker::kHandleAboveCards,
                   std::max(0, endX - startX), LoopMarker::kHandleHeight);
}

void Timeline::refreshScrollButtons() {
  const int x = viewport.getViewPositionX();
  const int beyond = row.getWidth() - x - viewport.getWidth();
  scrollLeft.setVisible(x > 2);
  scrollRight.setVisible(beyond > 2);
}

void Timeline::scrollBy(int deltaPx) {
  const int maxX = std::max(0, row.getWidth() - viewport.getWidth());
  viewport.setViewPosition(std::clamp(viewport.getViewPositionX() + deltaPx, 0, maxX), 0);
}

void Timeline::resized() {
  viewport.setBounds(getLocalBounds());
  const int buttonY = kSpaceAboveCards + kCardHeight - ScrollButton::kSize / 2;
  scrollLeft.setBounds(sideMargin + 12, buttonY, ScrollButton::kSize, ScrollButton::kSize);
  scrollRight.setBounds(getWidth() - sideMargin - 12 - ScrollButton::kSize, buttonY,
                        ScrollButton::kSize, ScrollButton::kSize);
  placeRow();
  refreshScrollButtons();
}

void Timeline::lookAndFeelChanged() {
  for (auto& card : cards) card->lookAndFeelChanged();
  repaint();
}

bool Timeline::keyPressed(const juce::KeyPress& key) {
  if (key == juce::KeyPress::escapeKey && isReorderDragging()) {
    cancelReorderDrag();
    return true;
  }
  return false;
}

bool Timeline::frame() {
  const double time = now();
  bool busy = false;
  for (auto& card : cards) busy = card->advanceTransition(time) || busy;
  if (slides.isSliding()) {
    busy = slides.advance(time) || busy;
    for (size_t i = 0; i < cards.size(); ++i)
      cards[i]->setTopLeftPosition(slides.shownX(i), kSpaceAboveCards);
    row.repaint();
  }
  busy = gestures.reorder().advanceSettle(time) || busy;
  if (isReorderDragging()) {
    // The row scrolls by itself while the card is held near either end.
    const auto local = viewport.getLocalPoint(nullptr, gestures.reorder().pointerOnScreen());
    if (local.x < kDragAutoScrollZone) scrollBy(-kDragAutoScrollStep);
    if (local.x > viewport.getWidth() - kDragAutoScrollZone) scrollBy(kDragAutoScrollStep);
    busy = true;
  }
  return busy;
}

}  // namespace zandiro
