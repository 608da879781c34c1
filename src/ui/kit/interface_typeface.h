#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zandiro {

// Whether `face` draws `character` with a glyph of its own, rather than its
// missing-glyph box. Blank characters (spaces, invisible format marks) count
// as drawn when the face maps them to an empty glyph.
bool hasOwnGlyph(juce::Typeface& face, juce::juce_wchar character);

// Characters that never show ink: variation selectors, joiners, the byte
// order mark. A text may carry them ("⚠️" is the sign and a variation
// selector); drawn they must take no room rather than show a box.
bool isInvisibleFormatCharacter(juce::juce_wchar character);

// The face every text of the interface is drawn in: each character comes from
// `primary` when it has it, else from `fallback` (scaled so that both faces'
// capitals stand equally tall, on the same baseline), else invisible format
// characters take no room, and anything else shows the primary's box. The
// choice is made glyph by glyph, so one text mixes both faces and every way
// of drawing text that asks this face gets the same glyphs.
class InterfaceTypeface : public juce::CustomTypeface {
 public:
  InterfaceTypeface(juce::Typeface::Ptr primary, juce::Typeface::Ptr fallback);

  // Where `character` is drawn from.
  enum class Source { Primary, Fallback, Blank, Missing };
  Source sourceOf(juce::juce_wchar character);

 protected:
  bool loadGlyphIfPossible(juce::juce_wchar character) override;

 private:
  bool copyGlyph(juce::Typeface& source, juce::juce_wchar character, float scale);

  juce::Typeface::Ptr primary, fallback;
  float fallbackScale = 1;
};

}  // namespace zandiro
