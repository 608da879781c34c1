#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zandiro {

// The kit's one-line text field. Its placeholder stands in the field whenever
// the field is empty, focused or not, as the example of what to type: the
// moment the user clears the text is when the example helps most.
class TextField : public juce::TextEditor, private juce::TextEditor::Listener {
 public:
  TextField();
  ~TextField() override;

  void setPlaceholder(juce::String text, juce::Colour colour);
  const juce::String& placeholder() const { return placeholderText; }

  void paintOverChildren(juce::Graphics& g) override;

 private:
  void textEditorTextChanged(juce::TextEditor&) override;

  juce::String placeholderText;
  juce::Colour placeholderColour;
};

}  // namespace zandiro
