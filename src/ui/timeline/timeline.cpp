/*
 * Runs the chord timeline: a scrolling row of chord cards with an add button, loop markers and a
 * selection strip, rebuilt whenever the store changes or playback moves. refresh derives card
 * models from the store state and the live drag, grows or shrinks the card list to match, and
 * calls placeRow. placeRow lays out the visible cards, slides them toward their drag-time places
 * and positions the markers. Gestures arrive as callbacks from the cards, the strip and the
 * markers and become store calls, and the store's subscription then runs refresh again. A 60 Hz
 * timer drives card transitions, the reorder slide and drag auto-scroll, and stops itself once
 * none of them is busy.
 */
#include "ui/timeline/timeline.h"

#include <algorithm>
#include <cmath>

#include "audio/chord_audition.h"
#include "audio/playback_controller.h"
#include "midi/midi_devices.h"
#include "state/commands.h"
#include "ui/frame/frame_layout.h"
#include "ui/kit/floating_layers.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/timeline/card_menu.h"
#include "ui/timeline/loop_bracket_rules.h"
#include "ui/timeline/reorder_start.h"
#include "ui/timeline/selection_rules.h"
#include "ui/timeline/timeline_notifications.h"
#include "ui/timeline/timeline_texts.h"

namespace zandiro {

namespace {

// Milliseconds, the unit of kSlideMs and of the cards' transition clock here.
double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

float easeInOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

bool holds(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The scrolling content: cards, Add Chord, brackets and the strip. It paints
// what lies around the cards: the hovered card's shadow and the selection rings.
class Timeline::Row : public juce::Component {
 public:
  // The row takes no clicks itself; its children (cards, strip, button, markers) still do.
  explicit Row(Timeline& owner) : owner(owner) { setInterceptsMouseClicks(false, true); }

  void paint(juce::Graphics& g) override {
    for (auto& card : owner.cards) {
      // The shadow is only for a visible hovered card; selected and playing cards are skipped.
      if (!card->isVisible() || !card->isHovered() || card->model().selected ||
          card->model().playing)
        continue;
      // Dark translucent shadow, radius 18, offset 6 px downward, behind the card's bounds.
      juce::DropShadow(juce::Colour::fromFloatRGBA(15 / 255.0f, 23 / 255.0f, 42 / 255.0f, 0.14f),
                       18, {0, 6})
          .drawForRectangle(g, card->getBounds());
    }
  }

  // Drawn after the children so the rings sit over the cards; each fades with both the ring alpha
  // and the card's own opacity.
  void paintOverChildren(juce::Graphics& g) override {
    const Palette& palette = paletteOf(*this);
    for (auto& card : owner.cards) {
      const CardStyle& style = card->shownStyle();
      if (!card->isVisible() || style.ringAlpha <= 0) continue;
      g.setColour(
          palette.selectionRing.colour().withMultipliedAlpha(style.ringAlpha * style.opacity));
      // Expanded by 1 px and with a radius 1 larger, so the 2 px ring follows the card's outline
      // just outside it.
      g.drawRoundedRectangle(card->getBounds().toFloat().expanded(1), kPanelRadius + 1, 2);
    }
  }

 private:
  Timeline& owner;
};

// ---------------------------------------------------------------------------

Timeline::Timeline(UiServices& services)
    : services(services),
      row(std::make_unique<Row>(*this)),
      scrollLeft(-1, [this](int dx) { scrollBy(dx); }),
      scrollRight(1, [this](int dx) { scrollBy(dx); }),
      strip({[this](const juce::MouseEvent& e) { marqueePressed(e); },
             [this](const juce::MouseEvent& e) { marqueeDragged(e); },
             [this](const juce::MouseEvent& e) { marqueeReleased(e); }}),
      handle(LoopTarget::Whole, {[this](LoopTarget t) { loopPressed(t); },
                                 [this](LoopTarget t, double dx) { loopMoved(t, dx); },
                                 [this](LoopTarget t, double dx) { loopReleased(t, dx); }}),
      startBracket(LoopTarget::Start, {[this](LoopTarget t) { loopPressed(t); },
                                       [this](LoopTarget t, double dx) { loopMoved(t, dx); },
                                       [this](LoopTarget t, double dx) { loopReleased(t, dx); }}),
      endBracket(LoopTarget::End, {[this](LoopTarget t) { loopPressed(t); },
                                   [this](LoopTarget t, double dx) { loopMoved(t, dx); },
                                   [this](LoopTarget t, double dx) { loopReleased(t, dx); }}) {
  // Only what is drawn catches the pointer; the margins belong to the regions beneath.
  setInterceptsMouseClicks(false, true);
  // Kept above its siblings so the cards and markers can stand over neighbouring regions.
  setAlwaysOnTop(true);
  viewport.setScrollBarsShown(false, false, false, true);
  // The viewport is told not to own the row; the unique_ptr member does.
  viewport.setViewedComponent(row.get(), false);
  viewport.setInterceptsMouseClicks(false, true);
  // The viewport's inner holder also lets clicks through to the row's children.
  if (auto* holder = row->getParentComponent()) holder->setInterceptsMouseClicks(false, true);
  viewport.onScroll = [this] { refreshScrollButtons(); };
  addAndMakeVisible(viewport);
  // Added hidden; refreshScrollButtons shows each one only when there is room to scroll that way.
  addChildComponent(scrollLeft);
  addChildComponent(scrollRight);

  row->addAndMakeVisible(strip);
  row->addAndMakeVisible(addButton);
  row->addAndMakeVisible(handle);
  row->addAndMakeVisible(startBracket);
  row->addAndMakeVisible(endBracket);
  addButton.onClick = [this] { this->services.store.addChord(); };

  // Both a store change and a playback change rebuild the row.
  subscription = services.store.subscribe([this] { refresh(); });
  playbackListener = services.notifications.listen(std::string(kPlaybackChangedNotification),
                                                   [this] { refresh(); });
  // The first refresh builds the cards from the current state.
  refresh();
}

Timeline::~Timeline() {
  stopTimer();
  // The pending scroll check's callback captures this, so it is cancelled here.
  if (scrollCheckTimer != 0) services.loop.cancel(scrollCheckTimer);
  subscription.unsubscribe();
  // Quietly, so the menu's onClose does not write to the store during destruction.
  closeMenuQuietly();
  // Stops an audition a held card left running.
  if (auditioningIndex) services.audition.stopAudition();
  drag.image.reset();
  marqueeView.reset();
}

juce::Rectangle<int> Timeline::boundsForRegion(juce::Rectangle<int> region, int windowWidth) {
  const int margin = outerMargin(windowWidth);
  // The region grows by the outer margin on each side, and by the scroll areas above and below it.
  return {region.getX() - margin, region.getY() - kScrollAreaAboveRegion,
          region.getWidth() + 2 * margin,
          region.getHeight() + kScrollAreaAboveRegion + kScrollAreaBelowRegion};
}

void Timeline::setSideMargin(int px) {
  // Same margin: no relayout.
  if (sideMargin == px) return;
  sideMargin = px;
  resized();
}

bool Timeline::isSelectionSafeArea(juce::Component* component) const {
  // Walks up from the pressed component: the strip, the add button, a loop marker, or a card this
  // timeline owns counts; a ChordCard owned elsewhere, or reaching this timeline itself, does not.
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

// Hidden timelines and reduced motion snap instead of animating.
bool Timeline::animates() const { return isShowing() && !services.reducedMotion; }

RowFacts Timeline::rowFacts() const {
  RowFacts facts;
  const Store& store = services.store;
  facts.key = store.effectiveKey();
  facts.accidentals = store.state().accidentals;
  facts.playingIndex = services.playback.playingIndex();
  facts.playingStep = services.playback.playingStep();
  facts.dragRunning = drag.active;
  if (drag.active) {
    const int dragged = indexOfId(drag.draggedId);
    // The dragged index is set only while its id is still in the progression.
    if (dragged >= 0) facts.draggedIndex = dragged;
  }
  return facts;
}

int Timeline::indexOfId(const std::string& id) const {
  const auto& progression = services.store.state().progression;
  for (size_t i = 0; i < progression.size(); ++i)
    if (progression[i].id == id) return static_cast<int>(i);
  // -1 when no chord carries the id.
  return -1;
}

void Timeline::refresh() {
  const WorkbenchState& state = services.store.state();
  const size_t previousCount = cards.size();
  // The previous models are passed in along with the facts.
  models = cardModels(state, rowFacts(), &models);
  while (cards.size() > models.size()) cards.pop_back();
  while (cards.size() < models.size()) {
    // New cards report to this timeline as their CardHost.
    cards.push_back(std::make_unique<ChordCard>(static_cast<CardHost&>(*this)));
    row->addAndMakeVisible(*cards.back());
  }
  const bool animate = animates();
  bool transitioning = false;
  for (size_t i = 0; i < cards.size(); ++i) {
    cards[i]->setModel(models[i], animate);
    // Every card's transition is advanced; any card still moving starts the 60 Hz timer.
    transitioning = transitioning || cards[i]->advanceTransition(nowMs());
  }
  if (transitioning) startTimerHz(60);
  placeRow();
  syncCardMenu();
  // A changed count replaces any pending check with one 0.1 s later, after the cards have settled.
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
  // While a selection is carried, its other cards leave the row.
  std::vector<int> widths;
  std::vector<int> shown;
  for (size_t i = 0; i < cards.size(); ++i) {
    // Carried selected cards other than the dragged one are hidden and left out of the layout.
    const bool hidden = drag.active && drag.carries && models[i].selected &&
                        state.progression[i].id != drag.draggedId;
    cards[i]->setVisible(!hidden);
    if (hidden) continue;
    shown.push_back(static_cast<int>(i));
    widths.push_back(models[i].width);
  }
  // This layout, of the visible cards in store order, sets the row width and the add button's
  // place.
  const RowLayout layout = layoutRow(widths);

  // During a drag the cards stand where the move would put them: the ones
  // between the old and new place make room, the dragged one takes its slot.
  std::vector<int> slots(shown.size());
  for (size_t k = 0; k < shown.size(); ++k) slots[k] = static_cast<int>(k);
  // slots[position] names which visible card stands at that position once the drag's move from
  // drag.from to drag.over is applied.
  if (drag.active) slots = movedElement(slots, drag.from, drag.over);
  std::vector<int> placedWidths;
  for (int k : slots) placedWidths.push_back(widths[static_cast<size_t>(k)]);
  const RowLayout placed = layoutRow(placedWidths);
  targetX.assign(cards.size(), 0);
  for (size_t position = 0; position < slots.size(); ++position) {
    // Maps each position back to its card; hidden cards keep a target x of 0.
    const size_t i = static_cast<size_t>(shown[static_cast<size_t>(slots[position])]);
    targetX[i] = sideMargin + placed.lefts[position];
  }
  // Only a live, animated drag slides; otherwise, or when the card count changed, every card snaps
  // to its target.
  const bool slide = drag.active && animates();
  if (shownX.size() != cards.size() || !slide) {
    shownX.assign(targetX.begin(), targetX.end());
  } else {
    slideFromX = shownX;
    slideStartMs = nowMs();
    sliding = true;
    startTimerHz(60);
  }
  for (size_t i = 0; i < cards.size(); ++i)
    cards[i]->setBounds(static_cast<int>(std::lround(shownX[i])), cardsTop(), models[i].width,
                        kCardHeight);

  // The row is never narrower than the viewport, so the strip below the cards spans the whole
  // view.
  const int rowWidth = sideMargin * 2 + layout.width;
  row->setSize(std::max(rowWidth, viewport.getWidth()), kScrollAreaHeight);
  addButton.setBounds(sideMargin + layout.addChordLeft, cardsTop(), kAddChordWidth, kCardHeight);
  strip.setBounds(0, cardsTop() + kCardHeight, row->getWidth(), kSpaceBelowCards);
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
  // The loop's beat positions become row x; the start bracket is left-aligned at startX, the end
  // bracket right-aligned at endX, and the handle spans between with its width clamped at 0.
  const int startX =
      sideMargin + static_cast<int>(std::lround(beatToPosition(lengths, state.loopStart)));
  const int endX =
      sideMargin + static_cast<int>(std::lround(beatToPosition(lengths, state.loopEnd)));
  const int size = LoopMarker::kBracketSize;
  startBracket.setBounds(startX, cardsTop() - LoopMarker::kBracketAboveCards, size, size);
  endBracket.setBounds(endX - size, cardsTop() - LoopMarker::kBracketAboveCards, size, size);
  handle.setBounds(startX, cardsTop() - LoopMarker::kHandleAboveCards, std::max(0, endX - startX),
                   LoopMarker::kHandleHeight);
}

void Timeline::refreshScrollButtons() {
  const int x = viewport.getViewPositionX();
  const int beyond = row->getWidth() - x - viewport.getWidth();
  // A 2 px tolerance keeps a button hidden when the view is only a hair from the end.
  scrollLeft.setVisible(x > 2);
  scrollRight.setVisible(beyond > 2);
}

void Timeline::scrollBy(int deltaPx) {
  // Row 900 wide in a 600 px view: the view can start anywhere from 0 to 300.
  const int maxX = std::max(0, row->getWidth() - viewport.getWidth());
  viewport.setViewPosition(std::clamp(viewport.getViewPositionX() + deltaPx, 0, maxX), 0);
}

void Timeline::resized() {
  viewport.setBounds(getLocalBounds());
  // The scroll buttons sit centred on the cards' bottom edge, 12 px in from each side margin.
  const int buttonY = cardsTop() + kCardHeight - ScrollButton::kSize / 2;
  scrollLeft.setBounds(sideMargin + 12, buttonY, ScrollButton::kSize, ScrollButton::kSize);
  scrollRight.setBounds(getWidth() - sideMargin - 12 - ScrollButton::kSize, buttonY,
                        ScrollButton::kSize, ScrollButton::kSize);
  placeRow();
  refreshScrollButtons();
}

void Timeline::paint(juce::Graphics&) {}

void Timeline::paintOverChildren(juce::Graphics&) {}

void Timeline::lookAndFeelChanged() {
  for (auto& card : cards) card->lookAndFeelChanged();
  repaint();
}

bool Timeline::hitTest(int x, int y) { return juce::Component::hitTest(x, y); }

bool Timeline::keyPressed(const juce::KeyPress& key) {
  // Escape is handled only during a reorder drag; every other key goes on to other handlers.
  if (key == juce::KeyPress::escapeKey && drag.active) {
    cancelReorderDrag();
    return true;
  }
  return false;
}

void Timeline::timerCallback() {
  const double now = nowMs();
  bool busy = false;
  // advanceTransition comes before `|| busy` so it runs for every card, not only until one reports
  // motion.
  for (auto& card : cards) busy = card->advanceTransition(now) || busy;
  if (sliding) {
    const float t = static_cast<float>((now - slideStartMs) / kSlideMs);
    const float eased = easeInOut(t);
    for (size_t i = 0; i < cards.size() && i < slideFromX.size(); ++i) {
      shownX[i] = slideFromX[i] + (targetX[i] - slideFromX[i]) * eased;
      // Only positions move during the slide; the sizes stay as placeRow set them.
      cards[i]->setTopLeftPosition(static_cast<int>(std::lround(shownX[i])), cardsTop());
    }
    sliding = t < 1;
    busy = busy || sliding;
    // Repainted so the hover shadow and selection rings follow the sliding cards.
    row->repaint();
  }
  if (drag.active) {
    // The row scrolls by itself while the card is held near either end.
    const auto local = viewport.getLocalPoint(nullptr, drag.lastScreen);
    if (local.x < kDragAutoScrollZone) scrollBy(-kDragAutoScrollStep);
    if (local.x > viewport.getWidth() - kDragAutoScrollZone) scrollBy(kDragAutoScrollStep);
    busy = true;
  }
  if (!busy) stopTimer();
}

// Card menu -------------------------------------------------------------------

bool Timeline::cardMenuIsOpen() const {
  // Open only when a menu object exists and the store names an open card.
  return menu != nullptr && services.store.state().view.openCardMenuIndex.has_value();
}

void Timeline::menuTriggerClicked(int index) {
  const auto open = services.store.state().view.openCardMenuIndex;
  // A click on the trigger of the card whose menu is open closes it; any other card's trigger
  // opens that card's menu.
  services.store.setOpenCardMenuIndex(open == index ? std::nullopt : std::optional<int>(index));
}

void Timeline::closeMenuQuietly() {
  if (menu == nullptr) return;
  // The flag tells onClose not to clear the store's open index while the menu is closed from here.
  closingMenuQuietly = true;
  menu->close();
  closingMenuQuietly = false;
  menu = nullptr;
  menuIndex = -1;
}

void Timeline::syncCardMenu() {
  // While an action runs no resync happens; `run` syncs once after the work is done.
  if (menuActionRunning) return;
  const WorkbenchState& state = services.store.state();
  const auto open = state.view.openCardMenuIndex;
  // The menu is wanted only for an in-range card that is selected and not playing.
  const bool wanted = open && *open >= 0 && *open < cardCount() && models[size_t(*open)].selected &&
                      !models[size_t(*open)].playing;
  if (!wanted) {
    closeMenuQuietly();
    return;
  }
  const bool several = state.selected.size() > 1;
  // A menu already open for the same card and the same single-or-several mode stays as it is.
  if (menu != nullptr && menuIndex == *open && menuSeveral == several) return;
  closeMenuQuietly();
  const int index = *open;
  auto run = [this](std::function<void()> work) {
    menuActionRunning = true;
    work();
    menuActionRunning = false;
    syncCardMenu();
  };
  ActionMenuOptions options;
  options.entryId = "card-menu-" + std::to_string(index);
  options.priority = 1;
  options.swallowClick = true;
  // Presses on any card menu trigger, or on a control inside menuSafeRegion, do not count as
  // presses outside the menu.
  options.isSafeTarget = [this](juce::Component* pressed) {
    for (auto* c = pressed; c != nullptr; c = c->getParentComponent())
      if (dynamic_cast<CardMenuTrigger*>(c) != nullptr) return true;
    return menuSafeRegion != nullptr && pressed != nullptr && menuSafeRegion->isParentOf(pressed) &&
           isControlTarget(pressed);
  };
  // A close from the menu itself (not closeMenuQuietly) also clears the open index in the store.
  options.onClose = [this] {
    menu = nullptr;
    menuIndex = -1;
    if (!closingMenuQuietly) services.store.setOpenCardMenuIndex(std::nullopt);
  };
  menuIndex = index;
  menuSeveral = several;
  // Anchored at the card's trigger, with actions wrapped by `run` so the menu resyncs after each.
  menu = ActionMenu::show(card(index).menuTrigger(), cardMenuActions(services.store, index, run),
                          services.dismissals, std::move(options));
}

// Selecting -------------------------------------------------------------------

void Timeline::headerTapped(int index) {
  // The header toggles its card in or out of the selection.
  services.store.select(toggledSelection(services.store.state().selected, index));
}

void Timeline::selectAllCards() { services.commands.selectAll(); }

void Timeline::cardDoubleClicked(int index, juce::ModifierKeys mods) {
  Store& store = services.store;
  // Applies the click's selection first, then enters editing with any popover and card menu
  // closed.
  clickCard(index, mods);
  store.setIsEditing(true);
  store.setActivePopover(std::nullopt);
  store.setOpenCardMenuIndex(std::nullopt);
}

// Locks and audition ------------------------------------------------------------

void Timeline::lockTapped(int index) {
  const WorkbenchState& state = services.store.state();
  // A card that is part of a multi-selection toggles the locks of every selected card; otherwise
  // only its own.
  if (holds(state.selected, index) && state.selected.size() > 1)
    services.commands.toggleSelectedLocks();
  else
    services.store.toggleLocked(index);
}

void Timeline::lockHeld(int index) {
  const auto& locked = services.store.state().locked;
  // An out-of-range index counts as unlocked, so holding then locks every card.
  const bool wasLocked = index >= 0 && static_cast<size_t>(index) < locked.size() &&
                         locked[static_cast<size_t>(index)];
  services.commands.toggleAllLocks(!wasLocked);
}

void Timeline::auditionStarted(int index) {
  const WorkbenchState& state = services.store.state();
  if (index < 0 || index >= static_cast<int>(state.progression.size())) return;
  const Chord& chord = state.progression[static_cast<size_t>(index)];
  auditioningIndex = index;
  services.audition.auditionNotes(notesOf(chord, state.userVoicings));
  if (state.midiOutPortId) {
    // The stored channel is passed less one, so the stored value is read as 1-based.
    services.midiDevices.sendChordOn(*state.midiOutPortId, chord, state.midiOutChannel - 1);
    services.notifications.post(kMidiOutNotification);
  }
}

void Timeline::auditionStopped(int index) {
  auditioningIndex.reset();
  // Audio stops whatever the index; MIDI note-off is sent only for a valid index with an output
  // port set.
  services.audition.stopAudition();
  const WorkbenchState& state = services.store.state();
  if (state.midiOutPortId && index >= 0 && index < static_cast<int>(state.progression.size())) {
    services.midiDevices.sendChordOff(*state.midiOutPortId,
                                      state.progression[static_cast<size_t>(index)],
                                      state.midiOutChannel - 1);
    services.notifications.post(kMidiOutNotification);
  }
}

// Resizing --------------------------------------------------------------------

void Timeline::resizeStarted(int index, ResizeSide side) {
  resize = beginResize(services.store.state(), index, side);
  // The store learns of the resize at once, with a zero offset.
  services.store.setDraggingResize(index, side, 0);
}

void Timeline::resizeMoved(double deltaPx) {
  if (resize) services.store.setDraggingResize(resize->index, resize->side, deltaPx);
}

void Timeline::resizeEnded(double deltaPx) {
  if (!resize) return;
  const ResizeCommit commit = finishResize(*resize, deltaPx);
  resize.reset();
  Store& store = services.store;
  switch (commit.kind) {
    case ResizeCommit::Kind::Duration:
      store.setDuration(commit.index, commit.beats);
      break;
    case ResizeCommit::Kind::DurationsRelative:
      store.setDurationsRelative(commit.startLengths, commit.steps);
      break;
    case ResizeCommit::Kind::DurationLeft:
      store.setDurationLeft(commit.index, commit.beats);
      break;
    case ResizeCommit::Kind::None:
      break;
  }
  // Cleared after every ending, including one that commits nothing.
  store.setDraggingResize(std::nullopt, ResizeSide::Right, 0);
}

// Clicking and reordering -------------------------------------------------------

void Timeline::cardPressed(int index, const juce::MouseEvent& event) {
  press = {};
  // A popup-menu or right-button press leaves the press cleared.
  if (event.mods.isPopupMenu() || event.mods.isRightButtonDown()) return;
  press.index = index;
  press.downScreen = event.getScreenPosition();
  press.mods = event.mods;
}

void Timeline::cardDragged(int index, const juce::MouseEvent& event) {
  if (drag.active) {
    moveReorderDrag(event);
    return;
  }
  if (press.index != index) return;
  const PressProgress progress{
      .touch = event.source.isTouch(),
      .secondFinger = event.source.getIndex() > 0,
      .distancePx =
          static_cast<double>(event.getScreenPosition().getDistanceFrom(press.downScreen)),
      .heldMs = static_cast<double>(event.getLengthOfMousePress()),
  };
  // reorderStartFor weighs touch, a second finger, distance and hold time to start a drag, wait,
  // or give the press up.
  switch (reorderStartFor(progress)) {
    case ReorderStart::Drag:
      beginReorderDrag(index, event);
      break;
    case ReorderStart::Never:
      press = {};  // a swipe or a second finger: the press is no click either
      break;
    case ReorderStart::Wait:
      break;
  }
}

void Timeline::cardReleased(int index, const juce::MouseEvent& event) {
  if (drag.active) {
    moveReorderDrag(event);
    // The release's position is applied before the drop, so the card lands where the pointer let
    // go.
    finishReorderDrag(true);
    press = {};
    return;
  }
  // Presses on a card's parts never select by click; only a plain card press does.
  if (press.index != index || !press.clickSelects) return;
  const juce::ModifierKeys mods = press.mods;
  press = {};
  clickCard(index, mods);
}

void Timeline::clickCard(int index, juce::ModifierKeys mods) {
  const WorkbenchState& state = services.store.state();
  const SelectionChange change =
      clickSelection(state.selected, state.lastSingleSelected, index, mods.isShiftDown(),
                     mods.isCommandDown() || mods.isCtrlDown());
  if (change.single)
    services.store.select(*change.single);
  else
    services.store.select(change.list);
}

void Timeline::partPressed(int index, const juce::MouseEvent& event) {
  cardPressed(index, event);
  // A part can still start a reorder drag, but its release never selects the card.
  press.clickSelects = false;
}

bool Timeline::partDragged(int index, const juce::MouseEvent& event) {
  cardDragged(index, event);
  // Tells the part whether the drag became a reorder, so it can stop treating it as its own.
  return drag.active;
}

bool Timeline::partReleased(const juce::MouseEvent& event) {
  const bool dragged = drag.active;
  if (dragged) {
    moveReorderDrag(event);
    finishReorderDrag(true);
  }
  press = {};
  return dragged;
}

void Timeline::beginReorderDrag(int index, const juce::MouseEvent& event) {
  Store& store = services.store;
  const int count = static_cast<int>(store.state().progression.size());
  // The id is taken before any regrouping, since reorderBlock changes the indices.
  const std::string draggedId = store.state().progression[static_cast<size_t>(index)].id;
  const juce::Point<int> cardScreen = card(index).getScreenPosition();
  const bool carries = carriesSelection(store.state().selected, index, count);
  // A carried selection that is not one block is first gathered into one starting after the
  // unselected cards that lie before the dragged card.
  if (carries && !isConsecutive(store.state().selected))
    store.reorderBlock(unselectedBefore(store.state().selected, index),
                       std::string(timeline_texts::kGroupedStatus));

  const WorkbenchState& state = store.state();
  const int at = indexOfId(draggedId);
  // The dragged chord no longer in the progression: no drag starts.
  if (at < 0) return;
  drag.active = true;
  drag.draggedId = draggedId;
  drag.carries = carries;
  drag.order.clear();
  for (size_t i = 0; i < state.progression.size(); ++i) {
    const bool isDragged = static_cast<int>(i) == at;
    if (isDragged) drag.from = static_cast<int>(drag.order.size());
    // The order holds every card when not carrying; when carrying, the unselected ones plus the
    // dragged card. Cards 0–3 with {1, 2} selected and card 2 dragged give ids of 0, 2, 3 and from
    // = 1.
    if (isDragged || !carries || !holds(state.selected, static_cast<int>(i)))
      drag.order.push_back(state.progression[i].id);
  }
  drag.over = drag.from;
  drag.grab = press.downScreen - cardScreen;
  drag.lastScreen = event.getScreenPosition();
  // Refreshes with the drag live, so rowFacts marks the dragged card and placeRow hides the other
  // carried cards.
  refresh();

  // The image carries the number of cards it stands for.
  const int moving = carries ? static_cast<int>(state.selected.size()) : 1;
  drag.image = std::make_unique<DragImage>(models[static_cast<size_t>(at)], moving);
  addToFloatingLayer(*this, *drag.image, FloatingLayer::SelectionRectangle);
  moveReorderDrag(event);
  // Focus on the dragged card, so Escape can reach keyPressed through it.
  if (card(at).isShowing()) card(at).grabKeyboardFocus();
  startTimerHz(60);
}

void Timeline::moveReorderDrag(const juce::MouseEvent& event) {
  if (!drag.active) return;
  drag.lastScreen = event.getScreenPosition();
  // The card's top-left follows the pointer, offset by where on the card the press began.
  const juce::Point<int> cardTopLeftScreen = drag.lastScreen - drag.grab;
  if (drag.image != nullptr)
    if (auto* parent = drag.image->getParentComponent())
      drag.image->placeCard(parent->getLocalPoint(nullptr, cardTopLeftScreen));

  // The card whose centre lies closest to the dragged card's centre is the target.
  std::vector<int> widths;
  for (const std::string& id : drag.order) {
    const int i = indexOfId(id);
    // Widths follow the drag order; an id no longer found counts as width 0.
    widths.push_back(i >= 0 ? models[static_cast<size_t>(i)].width : 0);
  }
  const RowLayout layout = layoutRow(widths);
  // Converted to the row's content and less the side margin, so it matches the layout's
  // coordinates, then moved to the dragged card's centre.
  const double centreX = row->getLocalPoint(nullptr, cardTopLeftScreen).x - sideMargin +
                         widths[static_cast<size_t>(drag.from)] / 2.0;
  const int over = closestCentre(layout, centreX);
  // The row is only replaced when the target position changes.
  if (over >= 0 && over != drag.over) {
    drag.over = over;
    placeRow();
  }
}

void Timeline::finishReorderDrag(bool drop) {
  if (!drag.active) return;
  const int from = drag.from;
  const int over = drag.over;
  const bool carries = drag.carries;
  const int dragged = indexOfId(drag.draggedId);
  drag.active = false;
  // The drag's fields are copied or moved out before it ends, because the store calls below
  // trigger refresh, which reads drag.
  auto image = std::move(drag.image);
  const std::string draggedId = drag.draggedId;
  drag.order.clear();
  // Only a drop onto a new position commits; a cancel or a drop in place refreshes so the cards
  // return to their store order.
  if (drop && over != from && dragged >= 0) {
    // The single drag sorts the whole row; the carried one sorts the dragged
    // card among the unselected ones, and the block follows it.
    if (carries)
      services.store.reorderBlock(over);
    else
      services.store.move(dragged, over);
  } else {
    refresh();
  }
  // The image settles onto the card wherever the card now stands.
  settleDragImage(std::move(image), draggedId);
  // Shortcuts should reach the window again, not the card.
  for (auto& chordCard : cards)
    if (chordCard->hasKeyboardFocus(true)) chordCard->giveAwayKeyboardFocus();
}

void Timeline::cancelReorderDrag() { finishReorderDrag(false); }

void Timeline::settleDragImage(std::unique_ptr<DragImage> image, const std::string& cardId) {
  constexpr int kSettleMs = 180;
  const int index = indexOfId(cardId);
  auto* parent = image != nullptr ? image->getParentComponent() : nullptr;
  // Without animation, a layer or the card, the image is destroyed when `image` leaves scope.
  if (!animates() || parent == nullptr || index < 0) return;
  auto& card = *cards[static_cast<size_t>(index)];
  const auto cardTopLeft = parent->getLocalPoint(&card, juce::Point<int>());
  // Lands where the card stands, the image's margin outside its top-left.
  const auto landing = image->getBounds().withPosition(
      cardTopLeft - juce::Point<int>(DragImage::kMargin, DragImage::kMargin));
  settlingImage = std::move(image);
  juce::Desktop::getInstance().getAnimator().animateComponent(settlingImage.get(), landing, 1.0f,
                                                              kSettleMs, false, 1.0, 0.0);
  // Released after the 180 ms animation; the SafePointer skips the reset if the timeline is gone
  // by then.
  juce::Timer::callAfterDelay(kSettleMs, [safe = juce::Component::SafePointer<Timeline>(this)] {
    if (safe != nullptr) safe->settlingImage.reset();
  });
}

// Selection rectangle -----------------------------------------------------------

void Timeline::marqueePressed(const juce::MouseEvent& event) {
  const WorkbenchState& state = services.store.state();
  marqueeGesture.active = true;
  // Row coordinates, so the start stays fixed to the cards while the view scrolls.
  marqueeGesture.start = event.getEventRelativeTo(row.get()).getPosition();
  marqueeGesture.current = marqueeGesture.start;
  marqueeGesture.startSelection = state.selected;
  // Any of Shift, Command or Control at the start makes the rectangle toggle against the starting
  // selection.
  marqueeGesture.toggling =
      event.mods.isShiftDown() || event.mods.isCommandDown() || event.mods.isCtrlDown();
}

void Timeline::marqueeDragged(const juce::MouseEvent& event) {
  if (!marqueeGesture.active) return;
  marqueeGesture.current = event.getEventRelativeTo(row.get()).getPosition();

  std::vector<int> widths;
  for (const auto& model : models) widths.push_back(model.width);
  const RowLayout layout = layoutRow(widths);
  // Less the side margin, to match layoutRow's coordinates.
  const auto hits = cardsInSpan(layout, marqueeGesture.start.x - sideMargin,
                                marqueeGesture.current.x - sideMargin);
  // The store is written only when the selection actually changes.
  if (auto next = rectangleSelection(marqueeGesture.startSelection, hits, marqueeGesture.toggling))
    if (*next != services.store.state().selected) services.store.select(*next);

  // The rectangle appears on the first drag, not on the press.
  if (marqueeView == nullptr) {
    marqueeView = std::make_unique<SelectionMarquee>();
    addToFloatingLayer(*this, *marqueeView, FloatingLayer::SelectionRectangle);
  }
  const int left = std::min(marqueeGesture.start.x, marqueeGesture.current.x);
  const int right = std::max(marqueeGesture.start.x, marqueeGesture.current.x);
  // Only the horizontal span comes from the pointer; the height covers the cards plus an overhang
  // above and below.
  const juce::Rectangle<int> inRow(left, cardsTop() - kMarqueeOverhang, right - left,
                                   kCardHeight + 2 * kMarqueeOverhang);
  if (auto* parent = marqueeView->getParentComponent())
    marqueeView->setBounds(parent->getLocalArea(row.get(), inRow));

  // This auto-scroll runs only on drag events, so it pauses when the pointer rests.
  const int inView = viewport.getLocalPoint(row.get(), marqueeGesture.current).x;
  if (inView < kAutoScrollZone)
    scrollBy(-kAutoScrollStep);
  else if (inView > viewport.getWidth() - kAutoScrollZone)
    scrollBy(kAutoScrollStep);
}

void Timeline::marqueeReleased(const juce::MouseEvent& event) {
  if (!marqueeGesture.active) return;
  marqueeGesture.active = false;
  const auto end = event.getEventRelativeTo(row.get()).getPosition();
  const auto moved = end - marqueeGesture.start;
  // A move of (3, 4) gives 25, not below the still-click limit, so it does not collapse the
  // selection.
  const double distanceSquared = double(moved.x) * moved.x + double(moved.y) * moved.y;
  marqueeView.reset();
  const WorkbenchState& state = services.store.state();
  if (auto single = collapseOnStillClick(state.selected, state.lastSingleSelected, distanceSquared))
    services.store.select(*single);
}

// Loop brackets -----------------------------------------------------------------

void Timeline::loopPressed(LoopTarget target) {
  Store& store = services.store;
  // Pressing any loop marker turns the brackets on first.
  if (!store.state().loopBracketsEnabled) store.setLoopBracketsEnabled(true);
  const WorkbenchState& state = store.state();
  loopPress = LoopPress{beginLoopGesture(target, state.loopStart, state.loopEnd), false};
  handle.setMoving(target == LoopTarget::Whole);
}

void Timeline::loopMoved(LoopTarget, double dx) {
  if (!loopPress) return;
  // Until the pointer travels past kLoopClickSlop the gesture counts as a click, and the range is
  // not touched.
  if (std::abs(dx) > kLoopClickSlop) loopPress->moved = true;
  if (!loopPress->moved) return;
  const WorkbenchState& state = services.store.state();
  const LoopRange range = loopRangeAfterMove(loopPress->gesture, shownLengths(state.progression),
                                             state.loopStart, state.loopEnd, dx);
  // The store is written only when the range changes.
  if (range.start != state.loopStart || range.end != state.loopEnd)
    services.store.setLoopRange(range.start, range.end);
}

void Timeline::loopReleased(LoopTarget target, double dx) {
  if (!loopPress) return;
  loopMoved(target, dx);
  const bool moved = loopPress->moved;
  loopPress.reset();
  handle.setMoving(false);
  // A click that never moved opens the loop settings, unless they are already shown.
  if (!moved && !services.store.state().view.showLoopSetup) {
    services.store.setShowLoopSetup(true);
    services.notifications.post(kOpenLoopSettingsNotification);
  }
}

}  // namespace zandiro
