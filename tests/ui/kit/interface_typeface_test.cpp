/*
 * Checks InterfaceTypeface, which pairs a primary face with a fallback face. Characters the
 * primary has keep its outlines, advances and metrics. Characters only the fallback has are drawn
 * from the fallback, scaled to the primary's capital height, and format characters take no room.
 * The fixture builds the pair from two system faces, and SetUp asserts they differ in the way the
 * tests rely on, so no test body runs against an unsuitable pair.
 */
#include "ui/kit/interface_typeface.h"

#include <gtest/gtest.h>

#include "ui/kit/theme_look_and_feel.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

constexpr juce::juce_wchar kRetrigger = 0x27F2;  // ⟲: the sans face has it, the mono face not
// A format character that must draw nothing and take no width.
constexpr juce::juce_wchar kVariationSelector = 0xFE0F;

// Maps one character to glyphs and keeps only the first glyph's outline, at the face's unit size,
// so each call compares a single character.
juce::Path outlineOf(juce::Typeface& face, juce::juce_wchar c) {
  juce::Array<int> glyphs;
  juce::Array<float> offsets;
  face.getGlyphPositions(juce::String::charToString(c), glyphs, offsets);
  juce::Path outline;
  face.getOutlineForGlyph(glyphs.getFirst(), outline);
  return outline;
}

// The width of the one-character string, which is that glyph's advance in the face's units.
float advanceOf(juce::Typeface& face, juce::juce_wchar c) {
  return face.getStringWidth(juce::String::charToString(c));
}

// The system's copy of the interface's face and the fallback face stand in
// for the embedded pair: the first lacks ⟲, the second has it, and their
// capitals differ in height.
class InterfaceTypefaceTest : public ui_test::GuiTest {
 protected:
  // Both faces are looked up on the system by family and style.
  juce::Typeface::Ptr mono =
      juce::Typeface::createSystemTypefaceFor(juce::Font("JetBrains Mono", "Regular", 10));
  juce::Typeface::Ptr sans =
      juce::Typeface::createSystemTypefaceFor(juce::Font("DejaVu Sans", "Book", 10));
  // The face under test: the primary first, the fallback second. The fixture keeps both originals,
  // so tests can compare the wrapper against each of them.
  juce::ReferenceCountedObjectPtr<InterfaceTypeface> face = new InterfaceTypeface(mono, sans);

  // Preconditions for every test: the primary covers 'A' but not ⟲, and the fallback covers ⟲.
  void SetUp() override {
    ASSERT_TRUE(hasOwnGlyph(*mono, 'A'));
    ASSERT_FALSE(hasOwnGlyph(*mono, kRetrigger));
    ASSERT_TRUE(hasOwnGlyph(*sans, kRetrigger));
  }
};

// A glyph the primary has must come back unchanged in source, outline and advance. The face also
// reports the primary's name and ascent, and a whole string measures as it does in the primary.
TEST_F(InterfaceTypefaceTest, TheFaceKeepsItsOwnGlyphsAndMetrics) {
  EXPECT_EQ(face->getName(), mono->getName());
  EXPECT_EQ(face->getAscent(), mono->getAscent());
  for (juce::juce_wchar c : {U'A', U'g', U'0', U'—', U'♭', U'♯', U'⌘', U' '}) {
    EXPECT_EQ(face->sourceOf(c), InterfaceTypeface::Source::Primary) << int(c);
    EXPECT_EQ(outlineOf(*face, c), outlineOf(*mono, c)) << int(c);
    EXPECT_FLOAT_EQ(advanceOf(*face, c), advanceOf(*mono, c)) << int(c);
  }
  EXPECT_FLOAT_EQ(face->getStringWidth("Cmaj7 Am7"), mono->getStringWidth("Cmaj7 Am7"));
}

TEST_F(InterfaceTypefaceTest, ASymbolTheFaceLacksComesFromTheFallbackAtTheFacesCapitalHeight) {
  EXPECT_EQ(face->sourceOf(kRetrigger), InterfaceTypeface::Source::Fallback);
  // Maps the fallback's capital H height onto the primary's. The ASSERT_NE matters because with a
  // scale of 1 the checks below would pass whether or not any scaling took place.
  const float scale =
      outlineOf(*mono, 'H').getBounds().getHeight() / outlineOf(*sans, 'H').getBounds().getHeight();
  ASSERT_NE(scale, 1.0f);

  juce::Path expected = outlineOf(*sans, kRetrigger);
  expected.applyTransform(juce::AffineTransform::scale(scale));
  // The bounds are compared one by one with a small tolerance, because a scaled float path is not
  // bit-equal to the reference. Matching Y shows the glyph is not moved vertically beyond the
  // scaling.
  const auto drawn = outlineOf(*face, kRetrigger).getBounds();
  EXPECT_NEAR(drawn.getX(), expected.getBounds().getX(), 1e-4);
  EXPECT_NEAR(drawn.getY(), expected.getBounds().getY(), 1e-4);  // same baseline
  EXPECT_NEAR(drawn.getWidth(), expected.getBounds().getWidth(), 1e-4);
  EXPECT_NEAR(drawn.getHeight(), expected.getBounds().getHeight(), 1e-4);
  EXPECT_NEAR(advanceOf(*face, kRetrigger), advanceOf(*sans, kRetrigger) * scale, 1e-4);
  // The wrapper counts a fallback glyph as its own, unlike a character neither face covers.
  EXPECT_TRUE(hasOwnGlyph(*face, kRetrigger));

  // Mixed in a text, each character keeps the advance of the face it comes from.
  const juce::String text = juce::String::charToString(kRetrigger) + "A";
  // The total is the scaled fallback advance of ⟲ plus the primary's own advance of 'A'.
  EXPECT_NEAR(face->getStringWidth(text), advanceOf(*face, kRetrigger) + advanceOf(*mono, 'A'),
              1e-4);
}

TEST_F(InterfaceTypefaceTest, FormatCharactersTakeNoRoomAndUnknownOnesShowTheFacesBox) {
  // Both code points must give an empty outline and a zero advance.
  for (juce::juce_wchar c : {kVariationSelector, juce::juce_wchar(0xE0100)}) {
    EXPECT_TRUE(outlineOf(*face, c).isEmpty()) << int(c);
    EXPECT_EQ(advanceOf(*face, c), 0.0f) << int(c);
  }
  // A code point neither face covers is reported as Missing, yet it still draws. It gets the same
  // outline the primary gives for another code point it lacks, and hasOwnGlyph stays false, so
  // callers can tell the box is not a real glyph.
  const juce::juce_wchar privateUse = 0x10FFFD;
  EXPECT_EQ(face->sourceOf(privateUse), InterfaceTypeface::Source::Missing);
  EXPECT_FALSE(outlineOf(*face, privateUse).isEmpty());
  EXPECT_EQ(outlineOf(*face, privateUse), outlineOf(*mono, 0x10FFFF));
  EXPECT_FALSE(hasOwnGlyph(*face, privateUse));
}

// Each of the four weights of monoFont must cover all five symbols. The look-and-feel, asked for
// the default sans-serif name, must return the very same typeface object as monoFont(12), compared
// by pointer.
TEST_F(InterfaceTypefaceTest, EveryWeightOfTheInterfaceDrawsTheSymbolsItsFaceLacks) {
  for (FontWeight weight :
       {FontWeight::Regular, FontWeight::Medium, FontWeight::SemiBold, FontWeight::Bold}) {
    auto typeface = monoFont(12, weight).getTypefacePtr();
    for (juce::juce_wchar c : {U'♪', U'✦', U'⌫', U'↵', U'⟲'})
      EXPECT_TRUE(hasOwnGlyph(*typeface, c)) << int(weight) << " " << int(c);
  }
  // JUCE's own widgets, asking by name, get the same faces.
  ThemeLookAndFeel lookAndFeel;
  auto named = lookAndFeel.getTypefaceForFont(
      juce::Font(juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::plain));
  EXPECT_TRUE(hasOwnGlyph(*named, U'♪'));
  EXPECT_EQ(named.get(), monoFont(12).getTypefacePtr().get());
}

}  // namespace
}  // namespace zandiro
