#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zandiro {

// A region whose controls are not in this build: the empty panel it will
// fill (fill `card`, 1 px `line` border, 3 px radius), so the frame keeps
// its final proportions.
class RegionPlaceholder : public juce::Component {
 public:
  explicit RegionPlaceholder(const juce::String& regionName);

  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override { repaint(); }
};

}  // namespace zandiro
