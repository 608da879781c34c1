#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

#include "ui/kit/captioned_group.h"
#include "ui/kit/kit_button.h"

namespace zandiro {

// A row of text buttons in a recessed track (fill `bg-2`, border `ink`, 4 px
// inner padding, 4 px between segments); the chosen one is filled
// `control-active`. An optional caption above shows the control's tooltip.
class SegmentedControl : public juce::Component, public juce::SettableTooltipClient {
 public:
  static constexpr int kTrackHeight = kControlHeight;
  static constexpr int kInnerPadding = 4;
  static constexpr int kSegmentGap = 4;

  struct Option {
    juce::String label;
    juce::String tooltip;
  };

  SegmentedControl();
  ~SegmentedControl() override;

  void setOptions(std::vector<Option> options);
  int optionCount() const { return static_cast<int>(segments.size()); }
  void setSelectedIndex(int index,
                        juce::NotificationType notification = juce::dontSendNotification);
  int selectedIndex() const { return selected; }
  std::function<void(int)> onChange;

  // Empty for none; the control is then only the track.
  void setCaption(juce::String caption);
  const juce::String& caption() const { return captionText; }
  // Shown over the caption, and over the whole track where no option has its own.
  void setControlTooltip(juce::String tooltip);

  KitButton& segment(int index) { return *segments.at(static_cast<size_t>(index)); }
  juce::Rectangle<int> trackBounds() const;

  int idealWidth() const;
  int idealHeight() const;

  void paint(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  void refreshTooltips();

  std::vector<std::unique_ptr<KitButton>> segments;
  std::vector<Option> optionList;
  int selected = -1;
  juce::String captionText;
  juce::String controlTooltip;
  CaptionLabel captionLabel;
};

}  // namespace zandiro
