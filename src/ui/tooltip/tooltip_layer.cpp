/*
 * Connects the desktop's mouse, focus and key events to a TooltipTiming, which decides when a
 * tooltip shows or hides, and carries out its decisions as its TooltipPresenter. Each event is
 * mapped to the control that owns a tooltip through tooltipOwner, and the timing is told. track()
 * then mirrors the timing's target into the `candidate` SafePointer, so a deleted control reads
 * back as null. When the timing calls show(), the text is parsed, the box is filled and placed by
 * placeTooltip, and the control's accessibility description is swapped for the tooltip text until
 * the next hide or show. The layer keeps itself the size of its parent and places the box again
 * after a resize.
 */
#include "ui/tooltip/tooltip_layer.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/kit_button.h"
#include "ui/tooltip/tooltip_placement.h"
#include "ui/tooltip/tooltip_text.h"

namespace zandiro {

namespace {

// Components that don't implement TooltipClient give an empty string, which tooltipOwner and
// globalFocusChanged treat as having no tooltip.
juce::String tooltipTextOf(juce::Component* component) {
  if (auto* client = dynamic_cast<juce::TooltipClient*>(component)) return client->getTooltip();
  return {};
}

TooltipPoint screenPointOf(const juce::MouseEvent& e) {
  const auto at = e.getScreenPosition().toFloat();
  return {at.x, at.y};
}

// Visible all the way up to `window`, which holds it.
bool visibleWithin(const juce::Component* control, const juce::Component* window) {
  // Each ancestor is checked up to the window, but the window itself is not, so the window's own
  // visibility never decides the result.
  if (window == nullptr || !window->isParentOf(control)) return false;
  for (auto* c = control; c != nullptr && c != window; c = c->getParentComponent())
    if (!c->isVisible()) return false;
  return true;
}

}  // namespace

void TooltipLayer::TimingClock::startTimer(double delayMs) {
  // Rounds to whole milliseconds and raises the result to at least 1 ms. A delay of 0.4 ms, for
  // example, still schedules one tick instead of passing 0.
  juce::Timer::startTimer(std::max(1, static_cast<int>(std::lround(delayMs))));
}

void TooltipLayer::TimingClock::timerCallback() {
  // Stops the repeating JUCE timer first, so each startTimer fires once, as TooltipClock expects;
  // timerFired may start it again.
  juce::Timer::stopTimer();
  layer.timing.timerFired();
}

bool TooltipLayer::EscapeWatch::keyPressed(const juce::KeyPress& key, juce::Component*) {
  if (key == juce::KeyPress::escapeKey) layer.timing.escape();
  return false;  // the key goes on to whatever else wants it
}

TooltipLayer::TooltipLayer(bool reducedMotion) : reducedMotion(reducedMotion) {
  // Takes no clicks and no focus, so covering the whole window never blocks the controls below it.
  // Events reach it through the desktop-wide listeners instead.
  setInterceptsMouseClicks(false, false);
  setWantsKeyboardFocus(false);
  addChildComponent(tooltipBox);
  juce::Desktop::getInstance().addGlobalMouseListener(this);
  juce::Desktop::getInstance().addFocusChangeListener(this);
}

TooltipLayer::~TooltipLayer() {
  // Drops any queued re-placement and the desktop registrations while the members still exist.
  // restoreDescription hands a control that is still described its own text back.
  cancelPendingUpdate();
  juce::Desktop::getInstance().removeFocusChangeListener(this);
  juce::Desktop::getInstance().removeGlobalMouseListener(this);
  if (auto* parent = keyListenedParent.getComponent()) parent->removeKeyListener(&escapeWatch);
  restoreDescription();
}

void TooltipLayer::showFor(juce::Component& control) {
  // candidate is set first because isInWindow and show compare against it. `instant` is true only
  // during this call, so show places the box without an entrance.
  candidate = &control;
  instant = true;
  timing.showNow(&control);
  instant = false;
}

void TooltipLayer::dismiss() { timing.hide(); }

bool TooltipLayer::isShowing() const { return tooltipBox.isVisible(); }

juce::Component* TooltipLayer::target() const {
  auto* control = candidate.getComponent();
  // Null when the timing targets some other control, or when the candidate has been deleted.
  return control != nullptr && timing.target() == control ? control : nullptr;
}

juce::Component* TooltipLayer::tooltipOwner(juce::Component* component, juce::Component* window) {
  // Walks upward and stops before the window, so the window's own tooltip is never returned. For
  // example, an icon without text inside a button whose tooltip is "Play" gives the button.
  if (component == nullptr || window == nullptr || !window->isParentOf(component)) return nullptr;
  for (auto* c = component; c != nullptr && c != window; c = c->getParentComponent())
    if (tooltipTextOf(c).isNotEmpty()) return c;
  return nullptr;
}

void TooltipLayer::track(juce::Component* control) {
  // Mirrors the control only if the timing really took it. A focus that came from the pointer
  // leaves the timing's target unchanged, so candidate keeps the previous one.
  if (control != nullptr && timing.target() == control) candidate = control;
}

// Mouse and pen ------------------------------------------------------------------------

void TooltipLayer::pointerOver(juce::Component* under) {
  auto* window = getParentComponent();
  if (window == nullptr) return;
  // The layer itself and components in other windows count as nothing under the pointer.
  if (under == this || (under != nullptr && !window->isParentOf(under))) under = nullptr;
  if (timing.target() != nullptr) {
    // A control deleted under the pointer has been left too.
    auto* current = target();
    // Moving onto a child of the target stays inside. Going from a button to its icon, for
    // example, starts no leave grace.
    const bool inside =
        current != nullptr && under != nullptr && (under == current || current->isParentOf(under));
    if (!inside) timing.pointerLeave();
  }
  // Entering the owner already targeted does nothing, because pointerEnter ignores it.
  if (auto* owner = tooltipOwner(under, window)) {
    timing.pointerEnter(owner);
    track(owner);
  }
}

void TooltipLayer::mouseEnter(const juce::MouseEvent& e) {
  // Touch goes through press, drag and up as a long press instead of hover.
  if (!e.source.isTouch()) pointerOver(e.eventComponent);
}

void TooltipLayer::mouseExit(const juce::MouseEvent& e) {
  // By now the source already names the component the pointer went to, if any.
  if (!e.source.isTouch()) pointerOver(e.source.getComponentUnderMouse());
}

void TooltipLayer::mouseDown(const juce::MouseEvent& e) {
  // A press focuses before its listeners hear of it; the focus change that
  // follows is then known to come from the pointer.
  focusAtLastPress = juce::Component::getCurrentlyFocusedComponent();
  // A mouse or pen press hides any tooltip. A touch press starts the long press on the owner, or
  // hides when nothing under the finger has a tooltip.
  if (!e.source.isTouch()) {
    timing.press();
    return;
  }
  auto* owner = tooltipOwner(e.eventComponent, getParentComponent());
  timing.touchPress(owner != nullptr ? std::optional<TooltipTarget>(owner) : std::nullopt,
                    screenPointOf(e));
  track(owner);
}

void TooltipLayer::mouseDrag(const juce::MouseEvent& e) {
  if (e.source.isTouch()) timing.touchMove(screenPointOf(e));
}

void TooltipLayer::mouseUp(const juce::MouseEvent& e) {
  if (e.source.isTouch()) timing.touchEnd();
}

void TooltipLayer::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails&) {
  auto* window = getParentComponent();
  // Only wheel movement over this window hides the tooltip; scrolling another window leaves it up.
  if (window != nullptr && (e.eventComponent == window || window->isParentOf(e.eventComponent)))
    timing.scroll();
}

// Keyboard focus -----------------------------------------------------------------------

void TooltipLayer::globalFocusChanged(juce::Component* focused) {
  // Focus landing on the component that was focused when the last press happened was caused by
  // that press. The record is cleared so that only the first focus change after a press counts.
  const bool fromPointer = focused != nullptr && focused == focusAtLastPress.getComponent();
  focusAtLastPress = nullptr;
  // The previous focus is reported lost before the new one is looked at, and that hides whatever
  // is up, a hovered tooltip included.
  if (hadFocus) timing.focusLost();
  hadFocus = focused != nullptr;

  auto* window = getParentComponent();
  if (focused == nullptr || window == nullptr || !window->isParentOf(focused)) return;
  if (tooltipTextOf(focused).isEmpty()) return;
  // Passes whether the focus came from the keyboard; TooltipTiming starts a tooltip only in that
  // case.
  timing.focusGained(focused, !fromPointer);
  track(focused);
}

// Showing ------------------------------------------------------------------------------

bool TooltipLayer::isInWindow(TooltipTarget target) const {
  auto* control = candidate.getComponent();
  // Checked when the delay runs out: the control must still exist, still be the candidate, and be
  // visible up to the window.
  return control != nullptr && control == target && visibleWithin(control, getParentComponent());
}

void TooltipLayer::show(TooltipTarget target) {
  // Gives the previous control its own description back first, so descriptionBefore never captures
  // a tooltip text.
  restoreDescription();
  auto* control = candidate.getComponent();
  if (control == nullptr || control != target) return;
  const auto text = tooltipTextOf(control);
  const auto content = parseTooltipText(text.toStdString());
  // The text has neither heading nor body. The timing already counts the tooltip as Shown, and the
  // box is simply dismissed.
  if (!content) {
    tooltipBox.dismiss();
    return;
  }
  shownControl = control;
  tooltipBox.setContent(*content);
  describeControl(control, text);
  // An entrance unless called from showFor; place turns off the animation when reducedMotion is
  // set.
  place(!instant);
}

void TooltipLayer::hide() {
  tooltipBox.dismiss();
  restoreDescription();
}

void TooltipLayer::place(bool entrance) {
  auto* control = shownControl.getComponent();
  if (control == nullptr) return;
  // Converts the control's drawn area into this layer's coordinates, which coverParent makes equal
  // to the parent's.
  const auto area = getLocalArea(control, drawnAreaOf(*control).toFloat());
  const auto placement = placeTooltip(area, tooltipBox.boxSize(), static_cast<float>(getWidth()));
  // A box already visible is moved without a new entrance; a hidden one is presented at once,
  // without animation.
  if (entrance)
    tooltipBox.present(placement.topLeft, placement.below, placement.arrowCentre, !reducedMotion);
  else if (tooltipBox.isVisible())
    tooltipBox.move(placement.topLeft, placement.below, placement.arrowCentre);
  else
    tooltipBox.present(placement.topLeft, placement.below, placement.arrowCentre, false);
}

void TooltipLayer::resized() {
  if (!isShowing()) return;
  place(false);
  // The window lays its regions out after this layer too: place again once it has.
  triggerAsyncUpdate();
}

void TooltipLayer::handleAsyncUpdate() {
  // Checked again because the tooltip may have hidden between the resize and this callback.
  if (isShowing()) place(false);
}

// Assistive technology hears the control described by its tooltip while it shows.
void TooltipLayer::describeControl(juce::Component* control, const juce::String& text) {
  shownControl = control;
  // Saved after show's own restoreDescription has run, so it holds the control's own description,
  // not an earlier tooltip's.
  descriptionBefore = control->getDescription();
  control->setDescription(text);
}

void TooltipLayer::restoreDescription() {
  if (auto* control = shownControl.getComponent()) control->setDescription(descriptionBefore);
  shownControl = nullptr;
  descriptionBefore = {};
}

void TooltipLayer::parentHierarchyChanged() {
  auto* parent = getParentComponent();
  // The Escape listener follows the parent: it is removed from the old parent and added to the new
  // one, so it stays on at most one parent.
  if (parent != keyListenedParent.getComponent()) {
    if (auto* old = keyListenedParent.getComponent()) old->removeKeyListener(&escapeWatch);
    keyListenedParent = parent;
    if (parent != nullptr) parent->addKeyListener(&escapeWatch);
  }
  coverParent();
}

void TooltipLayer::parentSizeChanged() { coverParent(); }

void TooltipLayer::coverParent() {
  if (auto* parent = getParentComponent()) setBounds(parent->getLocalBounds());
}

}  // namespace zandiro
