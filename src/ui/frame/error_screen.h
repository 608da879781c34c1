#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace zandiro {

inline constexpr std::string_view kErrorHeading = "Zandiro could not start";
inline constexpr std::string_view kErrorExplanation =
    "Stored data from an earlier version may be incompatible.";
inline constexpr std::string_view kResetSessionLabel = "Reset local session";

// Takes the whole window when the interface fails to build or draw: a card
// with the heading, a likely cause, the reset button and the failure's message.
class ErrorScreen : public juce::Component {
 public:
  static constexpr int kColumnMaxWidth = 576;
  static constexpr int kCardPadding = 16;

  ErrorScreen(std::string message, std::function<void()> resetSession);

  const std::string& message() const { return failure; }
  juce::Button& resetButton() { return *reset; }
  juce::Rectangle<int> cardBounds() const;

  void paint(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  // The message broken into lines `width` wide, long words included.
  juce::GlyphArrangement messageLines(float width) const;

  std::string failure;
  std::unique_ptr<juce::Button> reset;
};

}  // namespace zandiro
