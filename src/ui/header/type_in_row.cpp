/*
 * Implements Type In in two forms: TypeInButton, a painted field-like button, and TypeInRow, an
 * inline editor filled with the progression's chord symbols. open fills and focuses the field. On
 * the first open it also registers with the DismissalRegistry, so an outside press submits and
 * Escape cancels. submit passes the text to Store::commitTypeIn and closes the row only when the
 * store accepts it. close drops the registration, clears the field and fires onOpenChanged.
 */
#include "ui/header/type_in_row.h"

#include "state/clipboard_text.h"
#include "ui/header/header_texts.h"
#include "ui/header/ui_string.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

TypeInButton::TypeInButton() : juce::Button(uiString(kTypeInButtonText)) {
  setTitle(uiString(kTypeInAccessibleName));
  setTooltip(uiTooltip(kTypeInTooltip, kTypeInShortcut));
  setWantsKeyboardFocus(true);
}

void TypeInButton::paintButton(juce::Graphics& g, bool highlighted, bool down) {
  const auto& palette = paletteOf(*this);
  // Insetting by half the border width keeps the stroke, which straddles the path, inside the
  // bounds.
  const auto box = getLocalBounds().toFloat().reduced(kBorderWidth / 2);
  g.setColour((highlighted || down) ? palette.hover : palette.bg2);
  g.fillRoundedRectangle(box, kControlRadius);
  g.setColour(palette.ink);
  g.drawRoundedRectangle(box, kControlRadius, kBorderWidth);
  g.setColour(palette.fgSoft);
  g.setFont(monoFont(kTextSize));
  // The final true lets drawText add an ellipsis when the text is too long for the button.
  g.drawText(getButtonText(), getLocalBounds().reduced(KitButton::kSidePadding, 0),
             juce::Justification::centredLeft, true);
}

TypeInRow::TypeInRow(Store& store, DismissalRegistry& dismissals)
    : store(store),
      dismissals(dismissals),
      save(uiString(kTypeInSave), ButtonVariant::Primary),
      cancelTrigger(uiString(kTypeInCancel)) {
  caption.setText(uiString(kTypeInCaption));
  addAndMakeVisible(caption);
  addAndMakeVisible(textField);
  addAndMakeVisible(save);
  addAndMakeVisible(cancelTrigger);
  textField.setPlaceholder(uiString(kTypeInPlaceholder), paletteOf(*this).fgSoft);
  textField.setSelectAllWhenFocused(true);
  textField.setTitle(uiString(kTypeInAccessibleName));
  // Return and Escape in the field take the same paths as SAVE and CANCEL.
  textField.onReturnKey = [this] { submit(); };
  textField.onEscapeKey = [this] { cancel(); };
  save.onClick = [this] { submit(); };
  cancelTrigger.onClick = [this] { cancel(); };
  styleField();
}

// Drops the dismissal registration explicitly, since its onDismiss lambda captures this.
TypeInRow::~TypeInRow() { dismissal.reset(); }

void TypeInRow::open() {
  const WorkbenchState& state = store.state();
  // The field is refilled on every open, so calling open on an open row replaces typed text with
  // the current progression. dontSendNotification keeps text-change listeners quiet.
  textField.setText(uiString(chordSymbolsText(state.progression, state.accidentals)),
                    juce::dontSendNotification);
  // Only the closed-to-open transition registers and fires onOpenChanged. A repeat open only
  // refreshes the text, selection and focus.
  if (!opened) {
    opened = true;
    // A press outside the row submits; Escape through the registry cancels.
    dismissal = dismissals.add({
        .id = std::string(kTypeInDismissalId),
        .guarded = this,
        .onDismiss =
            [this](DismissReason reason) {
              if (reason == DismissReason::Escape)
                cancel();
              else
                submit();
            },
    });
    if (onOpenChanged) onOpenChanged();
  }
  textField.selectAll();
  // Focus is requested only when the field is on screen, because a hidden component cannot take
  // it.
  if (textField.isShowing()) textField.grabKeyboardFocus();
}

bool TypeInRow::submit() {
  if (!opened) return false;
  // A rejected text leaves the row open with the user's input, so it can be corrected.
  if (!store.commitTypeIn(textField.getText().toStdString())) return false;
  close();
  return true;
}

void TypeInRow::cancel() {
  if (opened) close();
}

void TypeInRow::close() {
  // Clearing opened first makes any later submit or cancel return without effect until the next
  // open.
  opened = false;
  dismissal.reset();
  textField.clear();
  if (onOpenChanged) onOpenChanged();
}

void TypeInRow::resized() {
  auto area = getLocalBounds();
  caption.setBounds(area.removeFromTop(CaptionedGroup::kCaptionHeight));
  area.removeFromTop(CaptionedGroup::kCaptionGap);
  area = area.withHeight(kControlHeight);
  cancelTrigger.setBounds(area.removeFromRight(cancelTrigger.idealWidth()));
  area.removeFromRight(kGap);
  save.setBounds(area.removeFromRight(save.idealWidth()));
  area.removeFromRight(kGap);
  // The field takes the width left after CANCEL and SAVE, but never less than kMinFieldWidth. With
  // 150 px left it is still 200 px wide.
  textField.setBounds(area.withWidth(std::max(kMinFieldWidth, area.getWidth())));
}

void TypeInRow::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  // Strokes the same rounded outline around the field that TypeInButton draws, so both forms share
  // one frame.
  const auto box = textField.getBounds().toFloat().reduced(kBorderWidth / 2);
  g.setColour(palette.ink);
  g.drawRoundedRectangle(box, kControlRadius, kBorderWidth);
}

void TypeInRow::styleField() {
  const auto& palette = paletteOf(*this);
  textField.setFont(monoFont(kTextSize));
  textField.applyFontToAllText(monoFont(kTextSize));
  // The top indent is half of what kControlHeight leaves beyond 16 px, which centres a 16 px line
  // vertically.
  textField.setIndents(KitButton::kSidePadding, (kControlHeight - 16) / 2);
  textField.setColour(juce::TextEditor::backgroundColourId, palette.bg2);
  textField.setColour(juce::TextEditor::textColourId, palette.fg);
  textField.setColour(juce::TextEditor::outlineColourId, palette.ink);
  textField.setColour(juce::TextEditor::focusedOutlineColourId, palette.ink);
  textField.setColour(juce::TextEditor::highlightColourId,
                      palette.controlActive.colour().withAlpha(0.25f));
  textField.setColour(juce::CaretComponent::caretColourId, palette.fg);
  // Set again here, and not only in the constructor, so a theme change recolours the placeholder.
  textField.setPlaceholder(uiString(kTypeInPlaceholder), palette.fgSoft);
}

void TypeInRow::lookAndFeelChanged() {
  // A new look and feel brings a new palette, so every field colour is reapplied.
  styleField();
  repaint();
}

}  // namespace zandiro
