/*
 * Turns a press on a card into either a selecting click or a reorder drag. pressed stores a
 * pending press. dragged asks reorderStartFor whether that press has become a drag. begin builds
 * the list being sorted, the floating image and the grip. move tracks the target slot, and finish
 * commits through the store or restores the row. settle then hands the image to advanceSettle,
 * which glides it onto its card frame by frame. The dragged card is tracked by id, because begin
 * can regroup the progression and change indices.
 */
#include "ui/timeline/reorder_drag.h"

#include <algorithm>

#include "ui/kit/floating_layers.h"
#include "ui/timeline/card_click.h"
#include "ui/timeline/chord_card.h"
#include "ui/timeline/reorder_start.h"
#include "ui/timeline/row_motion.h"
#include "ui/timeline/selection_rules.h"
#include "ui/timeline/timeline_geometry.h"
#include "ui/timeline/timeline_texts.h"

namespace zandiro {

namespace {

bool holds(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

ReorderDrag::ReorderDrag(Store& store, RowAccess& row) : store(store), row(row) {}

ReorderDrag::~ReorderDrag() = default;

int ReorderDrag::indexOfId(const std::string& id) const {
  const auto& progression = store.state().progression;
  for (size_t i = 0; i < progression.size(); ++i)
    if (progression[i].id == id) return static_cast<int>(i);
  return -1;
}

// -1 also when the dragged id is no longer in the progression.
int ReorderDrag::draggedIndex() const { return active ? indexOfId(draggedId) : -1; }

bool ReorderDrag::keepsInRow(const std::string& chordId, bool selected) const {
  // During a carried drag every selected card except the dragged one leaves the row.
  return !(active && carries && selected && chordId != draggedId);
}

std::vector<int> ReorderDrag::placedOrder(std::vector<int> slots) const {
  // Without a drag the slots come back unchanged.
  return active ? movedElement(std::move(slots), from, over) : slots;
}

void ReorderDrag::pressed(int index, const juce::MouseEvent& event, bool clickSelects) {
  // Cleared first, so a right-click or popup press leaves no pending press and its later drag or
  // release does nothing.
  press = {};
  if (event.mods.isPopupMenu() || event.mods.isRightButtonDown()) return;
  press.index = index;
  press.downScreen = event.getScreenPosition();
  press.mods = event.mods;
  press.clickSelects = clickSelects;
}

void ReorderDrag::dragged(int index, const juce::MouseEvent& event) {
  if (active) {
    move(event);
    return;
  }
  // Only a drag of the card that was pressed can start a reorder; a cleared press has index -1 and
  // matches no card.
  if (press.index != index) return;
  const PressProgress progress{
      .touch = event.source.isTouch(),
      .secondFinger = event.source.getIndex() > 0,
      .distancePx =
          static_cast<double>(event.getScreenPosition().getDistanceFrom(press.downScreen)),
      .heldMs = static_cast<double>(event.getLengthOfMousePress()),
  };
  switch (reorderStartFor(progress)) {
    case ReorderStart::Drag:
      begin(index, event);
      break;
    case ReorderStart::Never:
      press = {};  // a swipe or a second finger: the press is no click either
      break;
    // The press stays pending, so a later event can still start the drag, or the release can still
    // select.
    case ReorderStart::Wait:
      break;
  }
}

void ReorderDrag::released(int index, const juce::MouseEvent& event) {
  if (active) {
    move(event);
    finish(true);
    press = {};
    return;
  }
  // A press on a part (clickSelects false) leaves its release to that part.
  if (press.index != index || !press.clickSelects) return;
  const juce::ModifierKeys mods = press.mods;
  press = {};
  // The modifiers from the press are used, not those held at release.
  selectByClick(store, index, mods);
}

bool ReorderDrag::partReleased(const juce::MouseEvent& event) {
  const bool wasDragging = active;
  if (wasDragging) {
    move(event);
    finish(true);
  }
  // Cleared either way, so no pending press is left to start a drag or select.
  press = {};
  return wasDragging;
}

void ReorderDrag::cancel() { finish(false); }

void ReorderDrag::begin(int index, const juce::MouseEvent& event) {
  const int count = static_cast<int>(store.state().progression.size());
  // The id, screen position and carrying are read before the store may regroup the selection
  // below.
  const std::string id = store.state().progression[static_cast<size_t>(index)].id;
  const juce::Point<int> cardScreen = row.card(index).getScreenPosition();
  const bool carried = carriesSelection(store.state().selected, index, count);
  // A carried selection with gaps is first regrouped through the store. That can move the dragged
  // card, so its index is looked up again by id.
  if (carried && !isConsecutive(store.state().selected))
    store.reorderBlock(unselectedBefore(store.state().selected, index),
                       std::string(timeline_texts::kGroupedStatus));

  const WorkbenchState& state = store.state();
  const int at = indexOfId(id);
  if (at < 0) return;
  active = true;
  draggedId = id;
  carries = carried;
  order.clear();
  // The order keeps every id except carried selected cards other than the dragged one. For
  // example, with a..e, b and c selected and b dragged, the order is a, b, d, e and from is 1.
  for (size_t i = 0; i < state.progression.size(); ++i) {
    const bool isDragged = static_cast<int>(i) == at;
    if (isDragged) from = static_cast<int>(order.size());
    if (isDragged || !carries || !holds(state.selected, static_cast<int>(i)))
      order.push_back(state.progression[i].id);
  }
  over = from;
  // The pointer's offset inside the card at the press keeps the image held at the same spot.
  grab = press.downScreen - cardScreen;
  lastScreen = event.getScreenPosition();
  row.refresh();

  // The image is told how many cards move: the whole selection when carried, else 1.
  const int moving = carries ? static_cast<int>(state.selected.size()) : 1;
  dragImage = std::make_unique<DragImage>(row.shownModels()[static_cast<size_t>(at)], moving);
  addToFloatingLayer(row.content(), *dragImage, FloatingLayer::SelectionRectangle);
  move(event);
  // The dragged card takes keyboard focus for the drag; finish gives it away again.
  if (row.card(at).isShowing()) row.card(at).grabKeyboardFocus();
  row.startFrames();
}

void ReorderDrag::move(const juce::MouseEvent& event) {
  if (!active) return;
  lastScreen = event.getScreenPosition();
  const juce::Point<int> cardTopLeftScreen = lastScreen - grab;
  if (dragImage != nullptr)
    if (auto* parent = dragImage->getParentComponent())
      dragImage->placeCard(parent->getLocalPoint(nullptr, cardTopLeftScreen));

  // The card whose centre lies closest to the dragged card's centre is the target.
  const auto& models = row.shownModels();
  std::vector<int> widths;
  // The widths follow the sorted list, so carried cards take no room. An id that is not found
  // counts as 0 px wide.
  for (const std::string& id : order) {
    const int i = indexOfId(id);
    widths.push_back(i >= 0 ? models[static_cast<size_t>(i)].width : 0);
  }
  const RowLayout layout = layoutRow(widths);
  // The dragged card's centre in layout coordinates. For example, a left edge at 300 in the
  // content, a margin of 20 and a width of 100 give 330.
  const double centreX = row.content().getLocalPoint(nullptr, cardTopLeftScreen).x -
                         row.leadingMargin() + widths[static_cast<size_t>(from)] / 2.0;
  const int closest = closestCentre(layout, centreX);
  // The row is placed again only when the target slot changes.
  if (closest >= 0 && closest != over) {
    over = closest;
    row.placeRow();
  }
}

void ReorderDrag::finish(bool drop) {
  if (!active) return;
  const int dragged = indexOfId(draggedId);
  // Cleared before any store call, so the refreshed row sees no drag: keepsInRow keeps every card
  // and placedOrder leaves slots as they are.
  active = false;
  auto image = std::move(dragImage);
  const std::string id = draggedId;
  order.clear();
  // A cancel, or a drop on its own slot, changes nothing in the store.
  if (drop && over != from && dragged >= 0) {
    // The single drag sorts the whole row; the carried one sorts the dragged
    // card among the unselected ones, and the block follows it.
    if (carries)
      store.reorderBlock(over);
    else
      store.move(dragged, over);
  } else {
    // Refreshing brings the carried cards back into the row.
    row.refresh();
  }
  // The image glides to the card whether or not the drop moved it.
  settle(std::move(image), id);
  // Shortcuts should reach the window again, not the card.
  for (int i = 0; i < row.cardCount(); ++i)
    if (row.card(i).hasKeyboardFocus(true)) row.card(i).giveAwayKeyboardFocus();
}

void ReorderDrag::settle(std::unique_ptr<DragImage> image, const std::string& cardId) {
  const int index = indexOfId(cardId);
  auto* parent = image != nullptr ? image->getParentComponent() : nullptr;
  // Without animation, a parent or the card, the image is simply destroyed as it leaves scope
  // here.
  if (!row.animates() || parent == nullptr || index < 0) return;
  const auto cardTopLeft = parent->getLocalPoint(&row.card(index), juce::Point<int>());
  settling = std::make_unique<Settling>();
  settling->from = image->getBounds();
  // The landing is moved back by the image's margin, so its card part lands exactly on the card.
  settling->landing = cardTopLeft - juce::Point<int>(DragImage::kMargin, DragImage::kMargin);
  settling->startTime = row.now();
  settling->image = std::move(image);
  row.startFrames();
}

bool ReorderDrag::advanceSettle(double now) {
  if (settling == nullptr) return false;
  // t is the fraction of kSettleSeconds gone; for example, 0.09 s in gives 0.5, which
  // settleDistance maps to the share of the way covered.
  const double t = (now - settling->startTime) / kSettleSeconds;
  if (t >= 1) {
    // Resetting destroys the image once it has landed.
    settling.reset();
    return false;
  }
  const double covered = settleDistance(t);
  const auto start = settling->from.getPosition().toDouble();
  const auto way = settling->landing.toDouble() - start;
  settling->image->setTopLeftPosition(juce::roundToInt(start.x + way.x * covered),
                                      juce::roundToInt(start.y + way.y * covered));
  return true;
}

}  // namespace zandiro
