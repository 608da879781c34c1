/*
 * Renders the editor's status as a row of styled text runs on a card-coloured strip. show() turns
 * the status into runs, each with its own text, font and palette colour member, and replaces them
 * and repaints only when something differs. idealWidth and paint measure the runs the same way, so
 * layout and drawing agree. With no runs, the strip asks for zero width and paints nothing.
 */
#include "ui/inspector/editor_status_strip.h"

#include <algorithm>
#include <cmath>

#include "ui/header/ui_string.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

EditorStatusStrip::EditorStatusStrip() { setInterceptsMouseClicks(false, false); }

void EditorStatusStrip::show(const EditorStatus& status) {
  // The Nothing case leaves the list empty, which hides the strip.
  std::vector<Run> next;
  const juce::Font label = wideLabelFont(kTextSize, FontWeight::Medium);
  const juce::Font small = wideLabelFont(kSmallTextSize, FontWeight::Medium);
  switch (status.kind) {
    case EditorStatus::Kind::Nothing:
      break;
    case EditorStatus::Kind::Invalid:
      next.push_back({uiString(kInvalidEntryText).toUpperCase(),
                      wideLabelFont(kTextSize, FontWeight::Bold), &Palette::danger});
      break;
    case EditorStatus::Kind::Candidate: {
      next.push_back({uiString(status.mode) + " ", label, &Palette::fgSoft});
      juce::Font symbol = monoFont(kTextSize, FontWeight::Bold);
      // An inexact symbol is italic, matching the symbol field's styling.
      if (!status.exact) symbol = symbol.italicised();
      next.push_back({uiString(status.symbol), symbol, &Palette::fg});
      // An exact match adds a note. A guess adds the upper-cased guess text followed by the
      // guessed notes in parentheses.
      if (status.exact) {
        next.push_back({" " + uiString(kExactMatchText), small, &Palette::fgSoft});
      } else {
        next.push_back({" " + uiString(kClosestGuessText).toUpperCase(), small, &Palette::fgSoft});
        next.push_back({" (" + uiString(status.guessedNotes) + ")", monoFont(kSmallTextSize),
                        &Palette::fgSoft});
      }
      break;
    }
  }
  // Runs compare equal on text, font and colour, so restyling alone also triggers a repaint.
  const bool same = next.size() == runs.size() &&
                    std::equal(next.begin(), next.end(), runs.begin(), [](auto& a, auto& b) {
                      return a.text == b.text && a.font == b.font && a.colour == b.colour;
                    });
  if (same) return;
  runs = std::move(next);
  // The accessible title is all the runs' text joined together.
  setTitle(text());
  repaint();
}

juce::String EditorStatusStrip::text() const {
  juce::String all;
  for (const Run& run : runs) all += run.text;
  return all;
}

int EditorStatusStrip::idealWidth() const {
  if (runs.empty()) return 0;
  float width = 2 * kPadding;
  for (const Run& run : runs) width += run.font.getStringWidthFloat(run.text);
  // One pixel more guards against rounding.
  return static_cast<int>(std::ceil(width)) + 1;
}

void EditorStatusStrip::paint(juce::Graphics& g) {
  if (runs.empty()) return;
  const auto& palette = paletteOf(*this);
  g.setColour(palette.card);
  g.fillRect(getLocalBounds());
  float x = kPadding;
  for (const Run& run : runs) {
    const float width = run.font.getStringWidthFloat(run.text);
    // Each run stores a Palette member pointer, so its colour is resolved from the current palette
    // at paint time.
    g.setColour(palette.*run.colour);
    g.setFont(run.font);
    g.drawText(run.text, juce::Rectangle<float>(x, 0, width + 1, static_cast<float>(getHeight())),
               juce::Justification::centredLeft, false);
    // Each run starts where the previous one ended; the spaces inside the texts provide the
    // spacing.
    x += width;
  }
}

}  // namespace zandiro
