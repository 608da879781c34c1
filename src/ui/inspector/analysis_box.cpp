/*
 * Draws a bordered box with two lines. The first line shows a numeral, a separator and a function
 * text side by side, each in its own font and colour; the second shows the upper-cased group text.
 * show() stores the three texts on the box, and each child Line reads them back through its box
 * reference when it paints, so only the box holds the state. idealWidth() measures the same pieces
 * that the first line paints, so the two must change together. resized() centres the two
 * fixed-height lines vertically.
 */
#include "ui/inspector/analysis_box.h"

#include <algorithm>
#include <cmath>

#include "ui/header/ui_string.h"
#include "ui/inspector/inspector_texts.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

juce::Font numeralFont() { return monoFont(AnalysisBox::kNumeralSize, FontWeight::Bold); }
juce::Font detailFont() { return wideLabelFont(AnalysisBox::kDetailSize, FontWeight::Bold); }
juce::Font functionFont() { return monoFont(AnalysisBox::kDetailSize, FontWeight::Bold); }

// idealWidth counts this gap twice, matching the space the first line leaves on each side of the
// separator when it paints.
constexpr float kSeparatorGap = 5;

float width(const juce::Font& font, const juce::String& text) {
  return font.getStringWidthFloat(text);
}

}  // namespace

AnalysisBox::AnalysisBox() {
  role.setTooltip(uiString(kAnalysisTooltip));
  complexity.setTooltip(uiString(kAnalysisComplexityTooltip));
  role.setTitle("Analysis");
  complexity.setTitle("Complexity");
  addAndMakeVisible(role);
  addAndMakeVisible(complexity);
}

void AnalysisBox::show(const std::string& numeral, const std::string& function,
                       const std::string& group) {
  // The group is upper-cased before the comparison, so a group that differs from the shown one
  // only in letter case counts as unchanged.
  const auto n = uiString(numeral), f = uiString(function), c = uiString(group).toUpperCase();
  // When nothing changed, the early return skips the accessible descriptions and the repaint.
  if (n == numeralText && f == functionText && c == groupText) return;
  numeralText = n;
  functionText = f;
  groupText = c;
  role.setDescription(n + " " + f);
  complexity.setDescription(c);
  repaint();
}

int AnalysisBox::idealWidth() const {
  // Measures the first line piece by piece, in the same fonts paint() uses: the numeral, both
  // gaps, the separator and the function text.
  const float first = width(numeralFont(), numeralText) + 2 * kSeparatorGap +
                      width(functionFont(), uiString(kAnalysisSeparator)) +
                      width(functionFont(), functionText);
  const float second = width(detailFont(), groupText);
  // The border and the rounding of each piece's place take a few pixels more.
  return 2 * kSidePadding + static_cast<int>(std::ceil(std::max(first, second))) + 6;
}

void AnalysisBox::resized() {
  auto inner = getLocalBounds().reduced(1);
  // The lines are centred as a pair. With the ideal height of 38, reduced(1) leaves 36, so top is
  // (36 - 36) / 2 = 0. On a shorter box top goes negative and is clamped to 0, so the lines start
  // at the top and the second one is cut off.
  const int top = (inner.getHeight() - 2 * kLineHeight) / 2;
  inner.removeFromTop(std::max(0, top));
  role.setBounds(inner.removeFromTop(kLineHeight));
  complexity.setBounds(inner.removeFromTop(kLineHeight));
}

void AnalysisBox::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  // Insetting by half the border width keeps the stroke, which is centred on the rectangle's edge,
  // inside the component.
  const auto box = getLocalBounds().toFloat().reduced(kBorderWidth / 2);
  g.setColour(palette.bg2);
  g.fillRoundedRectangle(box, kControlRadius);
  g.setColour(palette.line);
  g.drawRoundedRectangle(box, kControlRadius, kBorderWidth);
}

void AnalysisBox::Line::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  auto area =
      getLocalBounds().toFloat().withTrimmedLeft(kSidePadding).withTrimmedRight(kSidePadding);
  // The second line draws only the group text, ellipsised when it is too wide.
  if (!first) {
    g.setColour(palette.fgSoft);
    g.setFont(detailFont());
    g.drawText(box.groupText, area, juce::Justification::centredLeft, true);
    return;
  }
  g.setColour(palette.fg);
  g.setFont(numeralFont());
  // Each fixed piece gets its measured width plus one pixel, so rounding cannot clip it.
  const float numeralWidth = width(numeralFont(), box.numeralText);
  g.drawText(box.numeralText, area.removeFromLeft(numeralWidth + 1),
             juce::Justification::centredLeft, false);
  area.removeFromLeft(kSeparatorGap);
  const auto dot = uiString(kAnalysisSeparator);
  g.setColour(palette.line);
  g.setFont(functionFont());
  g.drawText(dot, area.removeFromLeft(width(functionFont(), dot) + 1),
             juce::Justification::centredLeft, false);
  area.removeFromLeft(kSeparatorGap);
  g.setColour(palette.fgSoft);
  // The function text takes whatever width is left and is ellipsised when it does not fit.
  g.drawText(box.functionText, area, juce::Justification::centredLeft, true);
}

}  // namespace zandiro
