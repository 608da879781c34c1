#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

#include "state/suggest_panel.h"
#include "ui/kit/kit_button.h"

namespace zandiro {

struct SuggestionChipContent {
  juce::String name;
  juce::String label;
  std::vector<int> notes;
};

// The name half of a suggestion chip: held down it previews the chord;
// releasing it, or the pointer leaving it while it sounds, stops the preview.
class PreviewArea : public juce::Component, public juce::SettableTooltipClient {
 public:
  std::function<void()> onStart, onStop;

  void setText(juce::String text);
  const juce::String& text() const { return shown; }
  bool isSounding() const { return sounding; }
  // Stops a preview that sounds (playback starting, the chip going away).
  void stop();
  int idealWidth() const;

  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  juce::String shown;
  bool sounding = false;
};

// A bordered box 40 px high: the chord's name to hold for a preview and a
// 32 px "+" that adds it. Both halves catch the pointer 10 px above and below,
// so the component stands 60 px high and draws in its middle; or, for a
// section without suggestions, a dashed "N/A" chip.
class SuggestionChip : public juce::Component, public juce::SettableTooltipClient {
 public:
  static constexpr int kDrawnHeight = 40;
  static constexpr int kHeight = kDrawnHeight + 2 * kHitMargin;
  static constexpr int kAddWidth = 32;
  static constexpr int kNamePadding = 12;
  static constexpr float kNotApplicableOpacity = 0.6f;

  // The "N/A" chip until it is given a suggestion.
  SuggestionChip();
  void showSuggestion(const SuggestionChipContent& content);

  PreviewArea& previewArea() { return preview; }
  KitButton& addButton() { return add; }
  bool isNotApplicable() const { return notApplicable; }
  int idealWidth() const;

  std::function<void(std::vector<int>)> onPreview;
  std::function<void()> onStopPreview;
  std::function<void()> onAdd;

  void resized() override;
  void paint(juce::Graphics& g) override;
  void paintOverChildren(juce::Graphics& g) override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  PreviewArea preview;
  KitButton add{"+"};
  std::vector<int> notes;
  bool notApplicable = true;
};

}  // namespace zandiro
