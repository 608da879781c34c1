/*
 * Implements a numeric field edited by vertical drag, by the wheel, or by typing, which starts on
 * a click without a drag or on a double-click. The value is kept as a double in shown and
 * displayed rounded half up. change() reports through onValueChange only when the rounded value
 * differs. Typing shows a digits-only TextEditor over the field and registers a dismissal entry,
 * so that a press elsewhere commits and Escape cancels.
 */
#include "ui/header/number_field.h"

#include "model/pitch.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

NumberField::NumberField(DismissalRegistry& dismissals, std::string dismissalId, NumberRange range)
    : dismissals(dismissals), dismissalId(std::move(dismissalId)), range(range) {
  addChildComponent(textEditor);
  // Digits only, with no length limit. A minus sign cannot be typed, so negative values are
  // entered only by drag or wheel.
  textEditor.setInputRestrictions(0, "0123456789");
  textEditor.setJustification(juce::Justification::centred);
  textEditor.setSelectAllWhenFocused(true);
  textEditor.setIndents(0, 0);
  textEditor.setBorder({});
  textEditor.onReturnKey = [this] { commitTyping(); };
  textEditor.onEscapeKey = [this] { cancelTyping(); };
  textEditor.onFocusLost = [this] { commitTyping(); };
  styleEditor();
}

// Releases the registry entry, which holds this as guarded, before the members go.
NumberField::~NumberField() { dismissal.reset(); }

void NumberField::setValue(double value) {
  // setValue mirrors outside state, so it never calls onValueChange.
  if (value == shown) return;
  shown = value;
  repaint();
}

void NumberField::setRestTooltip(juce::String tooltip) {
  restTooltip = std::move(tooltip);
  if (!typing) setTooltip(restTooltip);
}

void NumberField::change(int next) {
  // Compares against the rounded value; for example, with shown at 4.6, a next value of 5 is
  // treated as no change.
  if (next == roundHalfUp(shown)) return;
  shown = next;
  repaint();
  if (onValueChange) onValueChange(next);
}

void NumberField::startTyping() {
  // Prevents a second start, for example from the mouseUp and the double-click of one gesture.
  if (typing) return;
  typing = true;
  // Drops any press in progress, so a later mouseDrag or mouseUp does nothing.
  drag.reset();
  setTooltip({});
  textEditor.setText(juce::String(roundHalfUp(shown)), juce::dontSendNotification);
  textEditor.setVisible(true);
  textEditor.selectAll();
  // Focus is taken only while the field is on screen.
  if (isShowing()) textEditor.grabKeyboardFocus();
  // A press elsewhere commits; Escape through the registry cancels.
  dismissal = dismissals.add({
      .id = dismissalId,
      .guarded = this,
      .onDismiss =
          [this](DismissReason reason) {
            if (reason == DismissReason::Escape)
              cancelTyping();
            else
              commitTyping();
          },
      .priority = kDismissalPriority,
  });
  repaint();
}

void NumberField::commitTyping() {
  if (!typing) return;
  // typedValue turns the text into a whole number within range.
  const int typed = typedValue(textEditor.getText().toStdString(), range);
  // Ends typing before the callback, so the callback sees the field at rest.
  endTyping();
  // Written even when equal, so that the store holds a clamped whole number.
  shown = typed;
  repaint();
  if (onValueChange) onValueChange(typed);
}

void NumberField::cancelTyping() {
  if (typing) endTyping();
}

void NumberField::endTyping() {
  // Flag first: hiding the editor takes its focus away, which commits.
  typing = false;
  dismissal.reset();
  textEditor.setVisible(false);
  setTooltip(restTooltip);
  repaint();
}

void NumberField::paint(juce::Graphics& g) {
  // The visible editor covers the field, so nothing is drawn under it.
  if (typing) return;
  const auto& palette = paletteOf(*this);
  const bool hot = isDragging() || (isMouseOver(true) && isEnabled());
  g.setColour(hot ? palette.hover : palette.bg2);
  g.fillRect(getLocalBounds());
  g.setColour(palette.fg);
  g.setFont(monoFont(kTextSize, FontWeight::Bold));
  g.drawText(juce::String(roundHalfUp(shown)), getLocalBounds(), juce::Justification::centred,
             false);
}

void NumberField::resized() { textEditor.setBounds(getLocalBounds()); }

void NumberField::mouseDown(const juce::MouseEvent& event) {
  if (typing) return;
  // Records the screen y and the value at the press; screen coordinates keep the drag steady if
  // the field moves.
  drag = Drag{event.getScreenPosition().toFloat().y, shown, false};
}

void NumberField::mouseDrag(const juce::MouseEvent& event) {
  if (!drag) return;
  const float y = event.getScreenPosition().toFloat().y;
  // Cursor and repaint change once, when the pointer first passes the threshold.
  if (movedFarEnoughToDrag(drag->startY, y) && !drag->moved) {
    drag->moved = true;
    setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
    repaint();
  }
  // The value is recomputed from the starting value and the total offset on each event, so
  // rounding does not build up. It runs even before the threshold is passed.
  change(draggedValue(drag->startValue, drag->startY, y, range));
}

void NumberField::mouseUp(const juce::MouseEvent&) {
  if (!drag) return;
  const bool wasDrag = drag->moved;
  drag.reset();
  setMouseCursor(juce::MouseCursor::NormalCursor);
  repaint();
  // A press and release with no real movement opens typing.
  if (!wasDrag) startTyping();
}

void NumberField::mouseDoubleClick(const juce::MouseEvent&) { startTyping(); }

void NumberField::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) {
  const float delta = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
  if (delta == 0) return;
  // Each wheel event moves exactly one step, whatever its size.
  change(wheelSteppedValue(shown, delta > 0 ? 1 : -1, range));
  // While typing, the editor text is kept matching the stepped value.
  if (typing) textEditor.setText(juce::String(roundHalfUp(shown)), juce::dontSendNotification);
}

void NumberField::styleEditor() {
  const auto& palette = paletteOf(*this);
  textEditor.setFont(monoFont(kTextSize, FontWeight::Bold));
  textEditor.setColour(juce::TextEditor::backgroundColourId, palette.bg2);
  textEditor.setColour(juce::TextEditor::textColourId, palette.fg);
  textEditor.setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
  textEditor.setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
  textEditor.setColour(juce::TextEditor::highlightColourId,
                       palette.controlActive.colour().withAlpha(0.3f));
  textEditor.setColour(juce::CaretComponent::caretColourId, palette.fg);
  // setFont affects only text inserted afterwards, so the existing text is restyled too.
  textEditor.applyFontToAllText(monoFont(kTextSize, FontWeight::Bold));
}

void NumberField::lookAndFeelChanged() {
  // The palette follows the look-and-feel, so the editor's colours are set again.
  styleEditor();
  repaint();
}

}  // namespace zandiro
