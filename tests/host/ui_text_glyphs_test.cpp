#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "host/ui_text_catalogue.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

// No face maps this noncharacter: laid out, it shows the font's missing-glyph box.
constexpr juce::juce_wchar kNeverMapped = 0x10FFFF;

// Format characters that must show nothing at all: the variation selector of
// "⚠️", joiners, the byte order mark.
bool isInvisible(juce::juce_wchar c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// The outline of a glyph of `font`, at the origin and in units of font height.
juce::Path outlineOf(const juce::Font& font, int glyphNumber) {
  juce::Path outline;
  font.getTypefacePtr()->getOutlineForGlyph(glyphNumber, outline);
  return outline;
}

// The glyphs `font` lays `text` out with, one per character, as drawing does.
juce::Array<int> glyphsFor(const juce::Font& font, const juce::String& text) {
  juce::Array<int> glyphs;
  juce::Array<float> offsets;
  font.getGlyphPositions(text, glyphs, offsets);
  return glyphs;
}

struct Weight {
  const char* name;
  FontWeight weight;
};
constexpr Weight kWeights[] = {{"regular", FontWeight::Regular},
                               {"medium", FontWeight::Medium},
                               {"semibold", FontWeight::SemiBold},
                               {"bold", FontWeight::Bold}};

class UiTextGlyphsTest : public ui_test::GuiTest {
 protected:
  std::vector<CatalogueText> catalogue = uiTextCatalogue();
};

TEST_F(UiTextGlyphsTest, TheCatalogueHoldsTheTextsOfEveryRegion) {
  std::map<std::string, int> perPlace;
  for (const CatalogueText& entry : catalogue) ++perPlace[std::string(entry.place)];
  for (const char* place : {"header", "transport bar", "timeline", "card menu", "frame",
                            "shortcut list", "menu bar", "document windows"})
    EXPECT_GT(perPlace[place], 0) << place;

  const auto holds = [&](const std::string& text) {
    return std::ranges::any_of(catalogue,
                               [&](const CatalogueText& entry) { return entry.text == text; });
  };
  // Texts the window puts together from parts are there in their finished forms.
  for (const char* text :
       {"♪ playing", "▶ hold", "✦ Chromatic", "Regen 3", "All locked", "Arp 1/16t ↕", "Rest",
        "Bb MIN", "+6 dB", "Ch 16", "Undo — Revert the last change made to your progression (⌘Z)",
        "Redo — Reapply the previously reverted change (Ctrl+Shift+Z)",
        "⚠️ PRESS SHORTCUT AGAIN TO RESET PROGRESSION", "⌫", "↵"})
    EXPECT_TRUE(holds(text)) << text;
}

// Every character of every text is drawn with a glyph of its own in each
// weight of the interface's face, never with the missing-glyph box.
TEST_F(UiTextGlyphsTest, EveryTextDrawsEveryCharacterWithARealGlyph) {
  ASSERT_GT(catalogue.size(), 1000u);
  for (const Weight& weight : kWeights) {
    for (const juce::Font& font : {monoFont(12, weight.weight), wideLabelFont(9, weight.weight)}) {
      const juce::Path box =
          outlineOf(font, glyphsFor(font, juce::String::charToString(kNeverMapped)).getFirst());
      ASSERT_FALSE(box.isEmpty()) << "the face shows no missing-glyph box to compare with";

      std::map<juce::juce_wchar, std::string> missing;  // character → a text that has it
      std::map<juce::juce_wchar, bool> checked;
      for (const CatalogueText& entry : catalogue) {
        const auto text = juce::String::fromUTF8(entry.text.data(), int(entry.text.size()));
        const juce::Array<int> glyphs = glyphsFor(font, text);
        ASSERT_EQ(glyphs.size(), text.length()) << entry.text;
        for (int i = 0; i < glyphs.size(); ++i) {
          const juce::juce_wchar c = text[i];
          // Spaces and line breaks are never drawn, whatever glyph they have.
          if (juce::CharacterFunctions::isWhitespace(c) || checked.contains(c)) continue;
          const juce::Path outline = outlineOf(font, glyphs[i]);
          const bool real =
              isInvisible(c) ? outline.isEmpty() : !outline.isEmpty() && outline != box;
          checked[c] = real;
          if (!real) missing[c] = std::string(entry.place) + ": " + entry.text.substr(0, 60);
        }
      }

      std::ostringstream report;
      for (const auto& [c, example] : missing)
        report << "U+" << std::hex << std::uppercase << int(c) << " in " << example << "\n";
      EXPECT_TRUE(missing.empty()) << weight.name << ", " << font.getHeight()
                                   << " px: characters drawn as missing-glyph boxes:\n"
                                   << report.str();
    }
  }
}

}  // namespace
}  // namespace zandiro
