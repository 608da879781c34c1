#include "ui/kit/text_field.h"

namespace zandiro {

TextField::TextField() { addListener(this); }

TextField::~TextField() { removeListener(this); }

void TextField::setPlaceholder(juce::String text, juce::Colour colour) {
  placeholderText = std::move(text);
  placeholderColour = colour;
  if (isEmpty()) repaint();
}

void TextField::paintOverChildren(juce::Graphics& g) {
  // JUCE's own empty-text hint hides while the field has the focus, so the
  // field draws its placeholder itself, where the typed text would stand.
  if (placeholderText.isNotEmpty() && isEmpty()) {
    const juce::Rectangle<int> textArea(getLeftIndent(), getTopIndent(),
                                        getWidth() - getLeftIndent(), getHeight() - getTopIndent());
    if (!textArea.isEmpty()) {
      g.setColour(placeholderColour);
      g.setFont(getFont());
      g.drawText(placeholderText, textArea, getJustificationType(), true);
    }
  }
  getLookAndFeel().drawTextEditorOutline(g, getWidth(), getHeight(), *this);
}

void TextField::textEditorTextChanged(juce::TextEditor&) {
  // An edit repaints the text it changed; the placeholder spans the field.
  if (isEmpty()) repaint();
}

}  // namespace zandiro
