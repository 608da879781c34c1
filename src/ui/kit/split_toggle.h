#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/kit/kit_button.h"

namespace zandiro {

// One bordered box 32 px high: a toggle button (filled `control-active` while
// on) and, behind a divider, a 24 px "▼" button that opens the control's
// settings panel (filled `control-active` while the panel is open, else `bg-2`
// with `fg-soft`). Each half has its own tooltip.
class SplitToggle : public juce::Component {
 public:
  static constexpr int kArrowWidth = 24;

  SplitToggle();
  explicit SplitToggle(juce::String label);

  void setLabel(juce::String label);
  void setIcon(std::optional<LineIcon> icon, float sizePx = kDefaultIconSize);
  void setOn(bool on);
  bool isOn() const { return main.isOn(); }
  void setPanelOpen(bool open);
  bool isPanelOpen() const { return arrow.isOn(); }

  std::function<void()> onToggle, onOpenPanel;

  void setMainTooltip(juce::String tooltip) { main.setTooltip(std::move(tooltip)); }
  void setArrowTooltip(juce::String tooltip) { arrow.setTooltip(std::move(tooltip)); }

  KitButton& mainButton() { return main; }
  KitButton& arrowButton() { return arrow; }

  int idealWidth() const;

  void paint(juce::Graphics& g) override;
  void paintOverChildren(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  KitButton main, arrow;
};

}  // namespace zandiro
