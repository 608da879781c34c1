/*
 * Wires two text fields and three buttons to a ChordEditor. Typing in one field passes its text to
 * the editor, and the other field's text is then taken back from the editor, so the two fields
 * stay in step only through the editor. After each change showEditor re-reads the editor to set
 * the toggle, Save's enabled state, the field styling and the status strip, then lays out again
 * because the strip's width can change. Fields are set with dontSendNotification so that updating
 * one field does not fire the other's handler. onEdited reports each change; onSave and onCancel
 * are left to the owner.
 */
#include "ui/inspector/chord_editor_row.h"

#include <algorithm>

#include "ui/header/ui_string.h"
#include "ui/inspector/inspector_texts.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

juce::String fromUtf8(const std::string& text) { return uiString(text); }

}  // namespace

void EditorField::setInvalid(bool isNowInvalid) {
  // Repaints only when the state actually changes.
  if (invalid == isNowInvalid) return;
  invalid = isNowInvalid;
  repaint();
}

void EditorField::paintOverChildren(juce::Graphics& g) {
  juce::TextEditor::paintOverChildren(g);
  const auto& palette = paletteOf(*this);
  // The border uses ink while valid. While invalid it uses danger when this field or a child has
  // focus, and dangerBorder otherwise.
  const juce::Colour border = !invalid                 ? palette.ink.colour()
                              : hasKeyboardFocus(true) ? palette.danger.colour()
                                                       : palette.dangerBorder.colour();
  g.setColour(border);
  g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(kBorderWidth / 2), kControlRadius,
                         kBorderWidth);
  // The icon slot starts kIconInset px from the left and is kIconSize wide; the left indent set in
  // styleField keeps the text clear of it.
  const auto slot =
      getLocalBounds().withTrimmedLeft(kIconInset).withWidth(static_cast<int>(kIconSize));
  drawExtraIcon(g, icon, slot.toFloat(), kIconSize, palette.fgSoft);
}

void EditorField::focusGained(FocusChangeType cause) {
  juce::TextEditor::focusGained(cause);
  // Focus changes repaint so that an invalid border switches between its focused and unfocused
  // colours.
  repaint();
}

void EditorField::focusLost(FocusChangeType cause) {
  juce::TextEditor::focusLost(cause);
  repaint();
}

ChordEditorRow::ChordEditorRow(ChordEditor& editor)
    : editor(editor),
      custom(uiString(kCustomToggleLabel)),
      save(uiString(kSaveLabel), ButtonVariant::Primary),
      cancel(uiString(kCancelLabel)) {
  for (auto* field : {&symbol, &notes}) {
    field->setSelectAllWhenFocused(true);
    field->setMultiLine(false);
    field->setScrollToShowCursor(true);
    addAndMakeVisible(*field);
  }
  symbol.setTitle(uiString(kSymbolFieldName));
  notes.setTitle(uiString(kNotesFieldName));
  symbol.setTooltip(uiString(kSymbolFieldTooltip));
  notes.setTooltip(uiString(kNotesFieldTooltip));
  custom.setLabelSize(kToggleTextSize);
  addAndMakeVisible(custom);
  addAndMakeVisible(save);
  addAndMakeVisible(cancel);
  addAndMakeVisible(strip);

  symbol.onTextChange = [this] { symbolTyped(); };
  notes.onTextChange = [this] { notesTyped(); };
  for (auto* field : {&symbol, &notes}) {
    // Return saves only when the editor allows it. The Save button needs no such check because
    // showEditor disables it whenever canSave is false.
    field->onReturnKey = [this] {
      if (this->editor.canSave() && onSave) onSave();
    };
    field->onEscapeKey = [this] {
      if (onCancel) onCancel();
    };
  }
  custom.onClick = [this] {
    this->editor.toggleCustom();
    // Toggling custom mode can change the symbol. The field is rewritten silently so that
    // symbolTyped does not feed the text back into the editor.
    symbol.setText(fromUtf8(this->editor.symbolText()), juce::dontSendNotification);
    showEditor();
    if (onEdited) onEdited();
  };
  save.onClick = [this] {
    if (onSave) onSave();
  };
  cancel.onClick = [this] {
    if (onCancel) onCancel();
  };
  // Applies the editor's current state before any load().
  showEditor();
}

void ChordEditorRow::load() {
  // Replaces both texts silently, so loading never calls onEdited.
  symbol.setText(fromUtf8(editor.symbolText()), juce::dontSendNotification);
  notes.setText(fromUtf8(editor.notesText()), juce::dontSendNotification);
  showEditor();
}

void ChordEditorRow::focusSymbol() {
  // Focus is only grabbed while the field is showing, but its text is selected either way.
  if (symbol.isShowing()) symbol.grabKeyboardFocus();
  symbol.selectAll();
}

void ChordEditorRow::symbolTyped() {
  editor.typeSymbol(symbol.getText().toStdString());
  // Only the other field is rewritten, so the field being typed in keeps the user's text as typed.
  notes.setText(fromUtf8(editor.notesText()), juce::dontSendNotification);
  showEditor();
  if (onEdited) onEdited();
}

void ChordEditorRow::notesTyped() {
  editor.typeNotes(notes.getText().toStdString());
  symbol.setText(fromUtf8(editor.symbolText()), juce::dontSendNotification);
  showEditor();
  if (onEdited) onEdited();
}

void ChordEditorRow::showEditor() {
  custom.setOn(editor.isCustom());
  custom.setEnabled(editor.canToggleCustom());
  custom.setTooltip(uiString(editor.isCustom() ? kCustomOnTooltip : kCustomOffTooltip));
  save.setEnabled(editor.canSave());
  styleField(symbol, true);
  styleField(notes, false);
  strip.show(editor.status());
  resized();
  repaint();
}

void ChordEditorRow::styleField(EditorField& field, bool symbolField) {
  const auto& palette = paletteOf(*this);
  juce::Font font = monoFont(kTextSize);
  juce::Colour text = palette.fg;
  // An invalid entry turns both fields danger. Otherwise only the symbol field changes, turning
  // soft and italic in custom mode or when the match is not exact.
  if (!editor.isValid()) {
    text = palette.danger;
  } else if (symbolField && (editor.isCustom() || !editor.isExact())) {
    text = palette.fgSoft;
    font = font.italicised();
  }
  field.setFont(font);
  field.applyFontToAllText(font);
  field.setColour(juce::TextEditor::textColourId, text);
  field.applyColourToAllText(text);
  // Left indent: 9 + 13 + 6 = 28 px, clearing the icon. Top indent: half of the control height
  // left over after the font height, which centres one line of text.
  field.setIndents(EditorField::kIconInset + static_cast<int>(EditorField::kIconSize) + 6,
                   (kControlHeight - static_cast<int>(font.getHeight())) / 2);
  field.setColour(juce::TextEditor::backgroundColourId, palette.bg2);
  // The border is drawn by the row, in the colour of the fields' validity.
  field.setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
  field.setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
  field.setColour(juce::TextEditor::highlightColourId,
                  palette.controlActive.colour().withAlpha(0.25f));
  field.setColour(juce::CaretComponent::caretColourId, palette.fg);
  field.setInvalid(!editor.isValid());
}

void ChordEditorRow::resized() {
  auto area = getLocalBounds().withHeight(kRowHeight);
  // The controls are centred vertically in the 40 px row at the control height.
  area = area.withSizeKeepingCentre(area.getWidth(), kControlHeight);
  cancel.setBounds(area.removeFromRight(cancel.idealWidth()));
  area.removeFromRight(kGap);
  save.setBounds(area.removeFromRight(save.idealWidth()));
  area.removeFromRight(kGap);
  custom.setBounds(area.removeFromRight(custom.idealWidth()));
  area.removeFromRight(kGap);
  // The fields split the remaining width equally around one gap, but neither goes below 120 px.
  // Example: 300 px left gives (300 - 8) / 2 = 146 px each. On a narrow row the notes field runs
  // past the right edge rather than shrinking.
  const int fieldWidth = std::max(kMinFieldWidth, (area.getWidth() - kGap) / 2);
  symbol.setBounds(area.removeFromLeft(fieldWidth));
  area.removeFromLeft(kGap);
  notes.setBounds(area.withWidth(std::max(kMinFieldWidth, area.getWidth())));

  // The strip starts 8 px in from the symbol field's left edge and is capped at the width left in
  // the row. Its bottom sits kStripOverhang px below the symbol field's bottom.
  const int stripWidth = std::min(strip.idealWidth(), getWidth() - symbol.getX() - 8);
  strip.setBounds(symbol.getX() + 8,
                  symbol.getBottom() + kStripOverhang - EditorStatusStrip::kHeight,
                  std::max(0, stripWidth), EditorStatusStrip::kHeight);
}

// A palette change restyles both fields, since their colours are copied from the palette.
void ChordEditorRow::lookAndFeelChanged() { showEditor(); }

}  // namespace zandiro
