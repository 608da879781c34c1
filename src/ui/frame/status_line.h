#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>
#include <string_view>

namespace zandiro {

inline constexpr std::string_view kWarningSign = "⚠️";

// A status text the status line draws as a warning: it begins with the
// warning sign, or with "error" in any letter case.
bool isWarningText(std::string_view text);

// What the status line shows: a MIDI error in place of the status.
struct StatusDisplay {
  std::string text;
  bool warning = false;
  friend bool operator==(const StatusDisplay&, const StatusDisplay&) = default;
};
StatusDisplay statusDisplayFor(std::string_view statusText,
                               const std::optional<std::string>& midiError);

// The outcome of the last action: 11 px, upper-case, on one line cut with an
// ellipsis; bold in `danger` for warnings, else `fg-soft`. The tooltip holds
// the whole text.
class StatusLine : public juce::Component, public juce::SettableTooltipClient {
 public:
  static constexpr float kTextSize = 11;

  StatusLine();

  void setDisplay(StatusDisplay display);
  const StatusDisplay& display() const { return shown; }
  // The text as drawn, before it is cut to the width.
  juce::String drawnText() const;

  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  StatusDisplay shown;
};

}  // namespace zandiro
