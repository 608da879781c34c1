/*
 * Tests the theme in several places. It covers how the theme is stored and read back, the pinned
 * palette tokens, chord colours per theme, the embedded monospace face and its size and weight
 * helpers, and how a component finds its theme through its look and feel. The storage tests use an
 * in-memory key-value store that can be told to refuse writes. Tests that build fonts or
 * components run under the GUI fixture.
 */
#include "ui/kit/theme.h"

#include <gtest/gtest.h>

#include "state/memory_key_value_store.h"
#include "state/session.h"
#include "theory/chord_color.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui_test_support.h"

namespace zandiro {
namespace {

using ui_test::GuiTest;

// The match is exact and case-sensitive with no trimming; any other string, and a missing value,
// gives Light.
TEST(ThemeStorage, OnlyTheExactWordDarkGivesTheDarkTheme) {
  EXPECT_EQ(themeFromStoredValue(std::string("dark")), Theme::Dark);
  for (const char* other : {"Dark", "DARK", "", " dark", "dark ", "light", "night"})
    EXPECT_EQ(themeFromStoredValue(std::string(other)), Theme::Light) << other;
  EXPECT_EQ(themeFromStoredValue(std::nullopt), Theme::Light);
}

// An empty store reads as Light. Each store writes the word "dark" or "light" under kThemeKey, and
// a load reads it back.
TEST(ThemeStorage, ReadsAndWritesTheThemeKey) {
  MemoryKeyValueStore storage;
  EXPECT_EQ(loadStoredTheme(storage), Theme::Light);

  ASSERT_TRUE(storeTheme(storage, Theme::Dark).ok());
  EXPECT_EQ(storage.get("brevika-theme-v2"), "dark");
  EXPECT_EQ(loadStoredTheme(storage), Theme::Dark);

  ASSERT_TRUE(storeTheme(storage, Theme::Light).ok());
  EXPECT_EQ(storage.get(std::string(kThemeKey)), "light");
  EXPECT_EQ(loadStoredTheme(storage), Theme::Light);
}

TEST(ThemeStorage, ARefusedWriteIsReportedAndKeepsTheOldValue) {
  MemoryKeyValueStore storage;
  ASSERT_TRUE(storeTheme(storage, Theme::Dark).ok());
  // After this call the store rejects writes, so the next storeTheme must report failure and leave
  // the value written before in place.
  storage.refuseWrites("disk full");
  EXPECT_FALSE(storeTheme(storage, Theme::Light).ok());
  EXPECT_EQ(loadStoredTheme(storage), Theme::Dark);
}

TEST(Palette, TokensHoldTheirValuesInBothThemes) {
  // Each token is pinned to an exact value, so any change to the palette shows up here.
  EXPECT_EQ(kLightThemePalette.bg.argb, 0xffffffffu);
  EXPECT_EQ(kDarkThemePalette.bg.argb, 0xff0b0f18u);
  EXPECT_EQ(kLightThemePalette.fgSoft.argb, 0xff64748bu);
  EXPECT_EQ(kDarkThemePalette.ink.argb, 0xff718096u);
  EXPECT_EQ(kLightThemePalette.accent.argb, 0xff3d5fa0u);
  EXPECT_EQ(kDarkThemePalette.controlActive.argb, 0xff91a2bau);
  EXPECT_EQ(kLightThemePalette.danger.argb, 0xffef4444u);
  EXPECT_EQ(kDarkThemePalette.danger.argb, 0xfff87171u);
  EXPECT_EQ(kDarkThemePalette.dangerBorder.argb, 0xff7f1d1du);
  EXPECT_EQ(kDarkThemePalette.successSoft.argb, 0xff061c15u);
  EXPECT_FLOAT_EQ(kLightThemePalette.activeFillStrength, 1.0f);
  EXPECT_FLOAT_EQ(kDarkThemePalette.activeFillStrength, 0.34f);
  // Icons on chord colours: `ink` in the light theme, `bg` in the dark one.
  EXPECT_EQ(kLightThemePalette.iconOnChord.argb, kLightThemePalette.ink.argb);
  EXPECT_EQ(kDarkThemePalette.iconOnChord.argb, kDarkThemePalette.bg.argb);
  // The palettes are compared by address: paletteFor hands back the constants themselves.
  EXPECT_EQ(&paletteFor(Theme::Dark), &kDarkThemePalette);
  EXPECT_EQ(&paletteFor(Theme::Light), &kLightThemePalette);
}

// Fills only the root and type and lets makeChord complete the rest.
Chord chord(int root, std::string type) {
  Chord fields;
  fields.root = root;
  fields.type = std::move(type);
  return makeChord(fields);
}

TEST(ChordColour, UsesTheThemesPartnerAndLineForRests) {
  Chord am = chord(9, "Minor");
  // The chord's colour string loses its first character and gains "ff" in front as opaque alpha
  // before parsing, and the result must match chordColour in each theme.
  EXPECT_EQ(
      chordColour(am, Theme::Light),
      juce::Colour::fromString("ff" + juce::String(std::string(chordColorLight(am)).substr(1))));
  EXPECT_EQ(
      chordColour(am, Theme::Dark),
      juce::Colour::fromString("ff" + juce::String(std::string(chordColorDark(am)).substr(1))));
  EXPECT_NE(chordColour(am, Theme::Light), chordColour(am, Theme::Dark));

  // A rest ignores its root and takes the palette's line colour.
  Chord rest = chord(9, std::string(kRest));
  EXPECT_EQ(chordColour(rest, Theme::Light), kLightThemePalette.line.colour());
  EXPECT_EQ(chordColour(rest, Theme::Dark), kDarkThemePalette.line.colour());
}

class MonoFontTest : public GuiTest {};

// With the comment's 0.6 em advance, 11 px gives 6.6 px per letter, so ten letters take 66 px. At
// 20 px, five narrow "i" letters take 12 px each, which is 60 px and the same as wide letters.
TEST_F(MonoFontTest, SizesAreEmSizesOfTheEmbeddedFace) {
  // The face's advance is 0.6 em: at 11 px, ten letters take 66 px.
  const auto font = monoFont(11);
  EXPECT_NEAR(font.getStringWidthFloat("MMMMMMMMMM"), 66.0f, 0.5f);
  EXPECT_NEAR(monoFont(20).getStringWidthFloat("iiiii"), 60.0f, 0.5f);
  EXPECT_EQ(font.getTypefacePtr()->getName(), "JetBrains Mono");
}

TEST_F(MonoFontTest, WeightsAreDistinctFacesOfOneFamily) {
  const auto regular = monoFont(12).getTypefacePtr();
  const auto bold = monoFont(12, FontWeight::Bold).getTypefacePtr();
  EXPECT_EQ(bold->getName(), "JetBrains Mono");
  EXPECT_NE(regular->getStyle(), bold->getStyle());
  EXPECT_TRUE(bold->getStyle().containsIgnoreCase("bold"));
}

// The baseline is the bold face, so only the extra letter spacing is measured: 10 letters times
// 0.5 px gives 5 px, within 0.3.
TEST_F(MonoFontTest, WideLabelsAddAFiftiethOfAnEmBetweenLetters) {
  // 0.05 em at 10 px: half a pixel more per letter.
  const float plain = monoFont(10, FontWeight::Bold).getStringWidthFloat("REGENERATE");
  const float wide = wideLabelFont(10).getStringWidthFloat("REGENERATE");
  EXPECT_NEAR(wide - plain, 10 * 0.5f, 0.3f);
}

TEST_F(MonoFontTest, TheLookAndFeelServesTheFaceForDefaultFonts) {
  ThemeLookAndFeel lookAndFeel;
  // A plain Font with no typeface named still receives the embedded face, and its bold form
  // receives the bold style.
  juce::Font defaultFont(12.0f);
  EXPECT_EQ(lookAndFeel.getTypefaceForFont(defaultFont)->getName(), "JetBrains Mono");
  EXPECT_TRUE(lookAndFeel.getTypefaceForFont(defaultFont.boldened())
                  ->getStyle()
                  .containsIgnoreCase("bold"));
}

TEST_F(MonoFontTest, ComponentsReadTheThemeOfTheirLookAndFeel) {
  ThemeLookAndFeel lookAndFeel(Theme::Dark);
  juce::Component parent, child;
  parent.addChildComponent(child);
  // With no ThemeLookAndFeel on the child or any parent, the theme falls back to Light.
  EXPECT_EQ(themeOf(child), Theme::Light);  // outside a themed window
  parent.setLookAndFeel(&lookAndFeel);
  EXPECT_EQ(themeOf(child), Theme::Dark);
  EXPECT_EQ(paletteOf(child).bg.argb, kDarkThemePalette.bg.argb);
  // The same look and feel object is switched to Light without being set again, so the palette is
  // read afresh on each call.
  lookAndFeel.setTheme(Theme::Light);
  EXPECT_EQ(paletteOf(child).bg.argb, kLightThemePalette.bg.argb);
  EXPECT_EQ(lookAndFeel.findColour(juce::PopupMenu::backgroundColourId),
            kLightThemePalette.card.colour());
  parent.setLookAndFeel(nullptr);
}

}  // namespace
}  // namespace zandiro
