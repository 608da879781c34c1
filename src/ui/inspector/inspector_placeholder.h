#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/extra_icons.h"

namespace zandiro {

// What the inspector shows with nothing selected: a dashed box with a prompt
// and the Suggest Next button.
class InspectorPlaceholder : public juce::Component {
 public:
  static constexpr float kPromptSize = 12;
  static constexpr int kGap = 16;
  static constexpr float kDash = 4;

  InspectorPlaceholder();

  ExtraIconButton& suggestButton() { return suggest; }

  void paint(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  int promptWidth() const;

  ExtraIconButton suggest;
};

}  // namespace zandiro
