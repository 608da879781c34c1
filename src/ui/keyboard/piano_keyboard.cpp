/*
 * Draws a fixed range of keys from a PianoView and lights the view's notes in a highlight colour.
 * White keys are placed by counting white keys; each black key straddles the seam after the white
 * key below it. show stores the view and colour and updates two corner Triangle children, which
 * appear when notes lie below or above the drawn range and carry tooltips saying how many. paint
 * fills the well, then the white keys, then the black keys over them, and strokes the outline
 * last.
 */
#include "ui/keyboard/piano_keyboard.h"

#include <algorithm>
#include <array>

#include "model/pitch.h"
#include "ui/header/ui_string.h"
#include "ui/keyboard/keyboard_texts.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// The place of each pitch class's white key (or of the white key just below a
// black one) within its octave.
constexpr std::array<int, 12> kWhitePlace{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
// Marks the pitch classes 1, 3, 6, 8 and 10 as black. In kWhitePlace, pitch class 6 maps to 3, the
// place of the white key just below it.
constexpr std::array<bool, 12> kBlack{false, true,  false, true,  false, false,
                                      true,  false, true,  false, true,  false};
constexpr float kBlackKeyRadius = 2;

int whiteIndex(int midiNote) {
  // The octave is counted from kPianoLowestNote while the place uses the absolute pitch class, so
  // the indices line up when the lowest note is a C. With 48 as the lowest note, note 54 gives
  // octave 0, place 3, index 3.
  const int octave = (midiNote - kPianoLowestNote) / 12;
  return octave * 7 + kWhitePlace[static_cast<size_t>(pitchClass(midiNote))];
}

}  // namespace

bool isBlackKey(int midiNote) { return kBlack[static_cast<size_t>(pitchClass(midiNote))]; }

juce::Rectangle<float> pianoKeyBounds(int midiNote, juce::Rectangle<float> well) {
  // Every white key has the same width: the well's width divided by the number of white keys.
  const float white = well.getWidth() / kPianoWhiteKeys;
  const float x = well.getX() + static_cast<float>(whiteIndex(midiNote)) * white;
  if (!isBlackKey(midiNote)) return {x, well.getY(), white, well.getHeight()};
  const float width = white * PianoKeyboard::kBlackKeyShare;
  // A black key is centred on the right edge of its white key, and is narrower and shorter by
  // kBlackKeyShare.
  const float seam = x + white;
  return {seam - width / 2, well.getY(), width, well.getHeight() * PianoKeyboard::kBlackKeyShare};
}

void PianoKeyboard::Triangle::setColour(juce::Colour newFill) {
  // A repaint happens only when the colour actually changes.
  if (newFill == fill) return;
  fill = newFill;
  repaint();
}

void PianoKeyboard::Triangle::paint(juce::Graphics& g) {
  juce::Path corner;
  const float size = static_cast<float>(getWidth());
  // The left triangle fills the top-left corner; the right one fills the top-right corner.
  if (left)
    corner.addTriangle(0, 0, size, 0, 0, size);
  else
    corner.addTriangle(0, 0, size, 0, size, size);
  g.setColour(fill.withMultipliedAlpha(kTriangleOpacity));
  g.fillPath(corner);
}

PianoKeyboard::PianoKeyboard() {
  setTitle(uiString(kPianoName));
  // Only the corner triangles take the pointer, for their tooltips.
  setInterceptsMouseClicks(false, true);
  addChildComponent(below);
  addChildComponent(above);
}

std::unique_ptr<juce::AccessibilityHandler> PianoKeyboard::createAccessibilityHandler() {
  return std::make_unique<juce::AccessibilityHandler>(*this, juce::AccessibilityRole::image);
}

void PianoKeyboard::show(const PianoView& view, std::optional<juce::Colour> highlight) {
  // The comparison uses the old values; the new ones are stored even when equal, and only a
  // difference updates the triangles and repaints.
  const bool same = view.drawn == shown.drawn && view.notes == shown.notes &&
                    view.hiddenBelow == shown.hiddenBelow &&
                    view.hiddenAbove == shown.hiddenAbove && highlight == colour;
  shown = view;
  colour = highlight;
  if (same) return;
  // With no highlight, the triangles are transparent but still hold their tooltips.
  const juce::Colour fill = highlight.value_or(juce::Colours::transparentBlack);
  below.setColour(fill);
  above.setColour(fill);
  // A triangle shows only when keys are drawn and at least one note is hidden on its side.
  below.setVisible(view.drawn && view.hiddenBelow > 0);
  above.setVisible(view.drawn && view.hiddenAbove > 0);
  below.setTooltip(view.hiddenBelow > 0 ? uiString(hiddenNotesTooltip(view.hiddenBelow, true))
                                        : juce::String());
  above.setTooltip(view.hiddenAbove > 0 ? uiString(hiddenNotesTooltip(view.hiddenAbove, false))
                                        : juce::String());
  repaint();
}

juce::Rectangle<float> PianoKeyboard::keysArea() const {
  return getLocalBounds().toFloat().reduced(kBorderWidth);
}

void PianoKeyboard::resized() {
  const auto keys = keysArea().toNearestInt();
  // Both triangles sit in the top corners of the keys area.
  below.setBounds(keys.getX(), keys.getY(), kTriangleSize, kTriangleSize);
  above.setBounds(keys.getRight() - kTriangleSize, keys.getY(), kTriangleSize, kTriangleSize);
}

void PianoKeyboard::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  const auto well = getLocalBounds().toFloat();
  juce::Path outline;
  // The outline is inset by half the border, so the stroke at the end falls entirely within the
  // component.
  outline.addRoundedRectangle(well.reduced(kBorderWidth / 2), kControlRadius);
  g.setColour(palette.bg2);
  g.fillPath(outline);

  if (shown.drawn) {
    // Clips to the rounded inner edge so the corner keys do not cross the rounded outline. The
    // state is restored when `clipped` leaves scope.
    juce::Graphics::ScopedSaveState clipped(g);
    juce::Path inside;
    inside.addRoundedRectangle(keysArea(), kControlRadius - kBorderWidth / 2);
    g.reduceClipRegion(inside);
    const auto keys = keysArea();
    // A key lights only when a highlight colour exists and its note is in shown.notes.
    const auto lit = [this](int note) {
      return colour && std::find(shown.notes.begin(), shown.notes.end(), note) != shown.notes.end();
    };

    for (int note = kPianoLowestNote; note <= kPianoHighestNote; ++note) {
      if (isBlackKey(note)) continue;
      const auto key = pianoKeyBounds(note, keys);
      g.setColour(lit(note) ? *colour : palette.keyboardWhite.colour());
      g.fillRect(key);
      // A dark seam on each white key's right edge, except the highest key, whose edge meets the
      // outline.
      if (note != kPianoHighestNote) {
        g.setColour(palette.keyboardBlack);
        g.fillRect(juce::Rectangle<float>(key.getRight() - kBorderWidth, key.getY(), kBorderWidth,
                                          key.getHeight()));
      }
      if (pitchClass(note) == 0) {
        g.setColour(palette.fgSoft.colour().withMultipliedAlpha(kLabelOpacity));
        g.setFont(monoFont(kLabelSize, FontWeight::Bold));
        const auto label = key.withTrimmedBottom(static_cast<float>(kLabelLift));
        // The octave is note / 12 − 1, so note 60 is labelled C4.
        g.drawText("C" + juce::String(note / 12 - 1), label.toNearestInt(),
                   juce::Justification::centredBottom, false);
      }
    }
    // A second pass, so the black keys are painted over the white keys and their seams.
    for (int note = kPianoLowestNote; note <= kPianoHighestNote; ++note) {
      if (!isBlackKey(note)) continue;
      const auto key = pianoKeyBounds(note, keys);
      juce::Path shape;
      // Square at the top, rounded at the bottom.
      shape.addRoundedRectangle(key.getX(), key.getY() - kBlackKeyRadius, key.getWidth(),
                                key.getHeight() + kBlackKeyRadius, kBlackKeyRadius);
      g.setColour(lit(note) ? *colour : palette.keyboardBlack.colour());
      g.fillPath(shape);
      g.setColour(palette.keyboardBlack);
      g.strokePath(shape, juce::PathStrokeType(kBorderWidth));
    }
  }

  // Stroked last, over the keys' edges.
  g.setColour(palette.ink);
  g.strokePath(outline, juce::PathStrokeType(kBorderWidth));
}

}  // namespace zandiro
