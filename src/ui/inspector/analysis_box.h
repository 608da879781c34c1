#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace zandiro {

// The bordered well of the header row with two lines: the roman numeral and
// the harmonic function, then the complexity group. Each line has its tooltip.
class AnalysisBox : public juce::Component {
 public:
  static constexpr int kLineHeight = 18;
  static constexpr int kSidePadding = 8;
  static constexpr float kNumeralSize = 10;
  static constexpr float kDetailSize = 9;

  AnalysisBox();

  void show(const std::string& numeral, const std::string& function, const std::string& group);
  const juce::String& numeral() const { return numeralText; }
  const juce::String& function() const { return functionText; }
  const juce::String& group() const { return groupText; }
  juce::Component& roleLine() { return role; }
  juce::Component& groupLine() { return complexity; }

  int idealWidth() const;
  int idealHeight() const { return 2 * kLineHeight + 2; }

  void paint(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  class Line : public juce::Component, public juce::SettableTooltipClient {
   public:
    explicit Line(AnalysisBox& box, bool first) : box(box), first(first) {}
    void paint(juce::Graphics& g) override;

   private:
    AnalysisBox& box;
    bool first;
  };

  juce::String numeralText, functionText, groupText;
  Line role{*this, true};
  Line complexity{*this, false};
};

}  // namespace zandiro
