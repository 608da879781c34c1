#include "ui/kit/interface_typeface.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zandiro {

namespace {

// A noncharacter: no face maps it, so every face answers it with its
// missing-glyph box.
constexpr juce::juce_wchar kNeverMapped = 0x10FFFF;

// Code point ranges that format text without showing anything.
constexpr std::array<std::pair<juce::juce_wchar, juce::juce_wchar>, 6> kInvisibleFormatRanges{{
    {0x00AD, 0x00AD},    // soft hyphen
    {0x200B, 0x200F},    // zero-width space and joiners, direction marks
    {0x2060, 0x2064},    // word joiner, invisible operators
    {0xFE00, 0xFE0F},    // variation selectors
    {0xFEFF, 0xFEFF},    // byte order mark
    {0xE0100, 0xE01EF},  // variation selectors supplement
}};

// The glyph a face lays `character` out with, and its advance; -1 for none.
std::pair<int, float> glyphOf(juce::Typeface& face, juce::juce_wchar character) {
  juce::Array<int> glyphs;
  juce::Array<float> offsets;
  face.getGlyphPositions(juce::String::charToString(character), glyphs, offsets);
  if (glyphs.isEmpty() || offsets.size() < 2) return {-1, 0.0f};
  return {glyphs.getFirst(), offsets[1]};
}

// Height of the capital H, in the face's own units of font height.
float capitalHeight(juce::Typeface& face) {
  if (!hasOwnGlyph(face, 'H')) return 0;
  juce::Path outline;
  face.getOutlineForGlyph(glyphOf(face, 'H').first, outline);
  return outline.getBounds().getHeight();
}

}  // namespace

bool isInvisibleFormatCharacter(juce::juce_wchar character) {
  return std::ranges::any_of(kInvisibleFormatRanges, [character](const auto& range) {
    return character >= range.first && character <= range.second;
  });
}

bool hasOwnGlyph(juce::Typeface& face, juce::juce_wchar character) {
  const int glyph = glyphOf(face, character).first;
  if (glyph < 0) return false;
  const int missing = glyphOf(face, kNeverMapped).first;
  // Faces that number glyphs by their own index share the box's number...
  if (glyph == missing) return false;
  // ...faces that number them by character give the box's outline.
  juce::Path outline, box;
  face.getOutlineForGlyph(glyph, outline);
  if (outline.isEmpty())
    return juce::CharacterFunctions::isWhitespace(character) || character == 0xA0 ||
           isInvisibleFormatCharacter(character);
  face.getOutlineForGlyph(missing, box);
  return outline != box;
}

InterfaceTypeface::InterfaceTypeface(juce::Typeface::Ptr primaryFace,
                                     juce::Typeface::Ptr fallbackFace)
    : primary(std::move(primaryFace)), fallback(std::move(fallbackFace)) {
  setCharacteristics(primary->getName(), primary->getStyle(), primary->getAscent(), L' ');
  if (fallback != nullptr) {
    const float own = capitalHeight(*primary);
    const float other = capitalHeight(*fallback);
    if (own > 0 && other > 0) fallbackScale = own / other;
  }
}

InterfaceTypeface::Source InterfaceTypeface::sourceOf(juce::juce_wchar character) {
  if (hasOwnGlyph(*primary, character)) return Source::Primary;
  if (fallback != nullptr && hasOwnGlyph(*fallback, character)) return Source::Fallback;
  if (isInvisibleFormatCharacter(character)) return Source::Blank;
  return Source::Missing;
}

bool InterfaceTypeface::loadGlyphIfPossible(juce::juce_wchar character) {
  switch (sourceOf(character)) {
    case Source::Primary:
    case Source::Missing:
      return copyGlyph(*primary, character, 1);
    case Source::Fallback:
      return copyGlyph(*fallback, character, fallbackScale);
    case Source::Blank:
      addGlyph(character, {}, 0);
      return true;
  }
  return false;
}

bool InterfaceTypeface::copyGlyph(juce::Typeface& source, juce::juce_wchar character, float scale) {
  const auto [glyph, advance] = glyphOf(source, character);
  if (glyph < 0) return false;
  juce::Path outline;
  source.getOutlineForGlyph(glyph, outline);
  outline.applyTransform(juce::AffineTransform::scale(scale));
  addGlyph(character, outline, advance * scale);
  return true;
}

}  // namespace zandiro
