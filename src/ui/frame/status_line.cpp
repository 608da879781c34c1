#include "ui/frame/status_line.h"

#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// The warning sign without its emoji variation selector, which the face has
// no glyph for; the plain sign is drawn in the face's own shape.
constexpr std::string_view kVariationSelector = "\xEF\xB8\x8F";  // U+FE0F

}  // namespace

bool isWarningText(std::string_view text) {
  // The sign alone counts too, with or without its emoji variation selector.
  if (text.starts_with("\u26A0")) return true;
  return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()))
      .toLowerCase()
      .startsWith("error");
}

StatusDisplay statusDisplayFor(std::string_view statusText,
                               const std::optional<std::string>& midiError) {
  if (midiError) return {std::string(kWarningSign) + " " + *midiError, true};
  return {std::string(statusText), isWarningText(statusText)};
}

StatusLine::StatusLine() { setInterceptsMouseClicks(true, false); }

void StatusLine::setDisplay(StatusDisplay display) {
  if (display == shown) return;
  shown = std::move(display);
  setTooltip(juce::String::fromUTF8(shown.text.data(), static_cast<int>(shown.text.size())));
  setTitle(getTooltip());
  repaint();
}

juce::String StatusLine::drawnText() const {
  return juce::String::fromUTF8(shown.text.data(), static_cast<int>(shown.text.size()))
      .replace(juce::String::fromUTF8(kVariationSelector.data(),
                                      static_cast<int>(kVariationSelector.size())),
               "")
      .toUpperCase();
}

void StatusLine::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  g.setColour(shown.warning ? palette.danger : palette.fgSoft);
  g.setFont(wideLabelFont(kTextSize, shown.warning ? FontWeight::Bold : FontWeight::Regular));
  g.drawText(drawnText(), getLocalBounds(), juce::Justification::centredLeft, true);
}

}  // namespace zandiro
