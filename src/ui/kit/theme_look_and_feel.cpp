/*
 * Loads the embedded monospaced face in four weights, each paired with a symbol fallback face, and
 * builds every interface font from it. Font sizes are scaled so that a size names the em square
 * rather than JUCE's ascent-plus-descent height. The typefaces are created on first use and kept
 * for the life of the process. ThemeLookAndFeel holds the current theme and copies its palette
 * into JUCE's colour ids when constructed and on each setTheme. It also sends requests for the
 * default faces to the embedded ones and draws the menu bar, and themeOf reads the theme back from
 * a component's look-and-feel.
 */
#include "ui/kit/theme_look_and_feel.h"

#include <embedded_fonts.h>

#include <cstdint>

#include "ui/kit/interface_typeface.h"

namespace zandiro {

namespace {

// The symbols the face lacks (♪, ✦, the Apple Return and Delete keys) come
// from this one, glyph by glyph.
constexpr const char* kSymbolFallbackFace = "DejaVu Sans";

// JUCE sizes a font by its ascent plus descent; the layout sizes text by its
// em square. The face's own tables say how the two relate.
float fontHeightPerEm(const char* data, int size) {
  // Reads the OpenType table directory. The table count is at byte 4, and each 16-byte record from
  // byte 12 holds a tag and, at +8, the table's offset. unitsPerEm is at +18 in head, and ascender
  // and descender are at +4 and +6 in hhea. Any read past size yields 0.
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  auto u16 = [&](int at) { return at + 2 <= size ? (bytes[at] << 8) | bytes[at + 1] : 0; };
  auto s16 = [&](int at) { return static_cast<int16_t>(u16(at)); };
  auto u32 = [&](int at) { return (static_cast<uint32_t>(u16(at)) << 16) | u16(at + 2); };
  int unitsPerEm = 0, ascender = 0, descender = 0;
  const int tables = u16(4);
  for (int i = 0; i < tables; ++i) {
    const int record = 12 + 16 * i;
    const auto tag = juce::String(data + record, 4);
    const int offset = static_cast<int>(u32(record + 8));
    if (tag == "head") unitsPerEm = u16(offset + 18);
    if (tag == "hhea") {
      ascender = s16(offset + 4);
      descender = s16(offset + 6);
    }
  }
  // Missing or nonsensical metrics give 1, which leaves JUCE's height equal to the em size. For
  // example, 1000 units per em with ascender 900 and descender -300 gives 1.2, so a 10 px em asks
  // JUCE for 12 px.
  if (unitsPerEm <= 0 || ascender - descender <= 0) return 1.0f;
  return static_cast<float>(ascender - descender) / static_cast<float>(unitsPerEm);
}

// The four weights of the face, each with its symbol fallback, loaded once
// for the life of the process. Every text of the interface is drawn in these.
struct EmbeddedTypefaces {
  // Members are built in declaration order when embeddedTypefaces() first runs. The static
  // fallback style names can be used here even though they are declared below.
  juce::Typeface::Ptr regular =
      load(fonts::JetBrainsMonoRegular_ttf, fonts::JetBrainsMonoRegular_ttfSize, kFallbackRegular);
  juce::Typeface::Ptr medium =
      load(fonts::JetBrainsMonoMedium_ttf, fonts::JetBrainsMonoMedium_ttfSize, kFallbackRegular);
  juce::Typeface::Ptr semiBold =
      load(fonts::JetBrainsMonoSemiBold_ttf, fonts::JetBrainsMonoSemiBold_ttfSize, kFallbackBold);
  juce::Typeface::Ptr bold =
      load(fonts::JetBrainsMonoBold_ttf, fonts::JetBrainsMonoBold_ttfSize, kFallbackBold);
  // The weights share their vertical metrics.
  float heightPerEm =
      fontHeightPerEm(fonts::JetBrainsMonoRegular_ttf, fonts::JetBrainsMonoRegular_ttfSize);

  static constexpr const char* kFallbackRegular = "Book";
  static constexpr const char* kFallbackBold = "Bold";

  // Each weight is wrapped in an InterfaceTypeface with a symbol face from the fallback family:
  // Book style for regular and medium, Bold style for semibold and bold.
  static juce::Typeface::Ptr load(const char* data, int size, const char* fallbackStyle) {
    auto face = juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
    auto symbols = juce::Typeface::createSystemTypefaceFor(
        juce::Font(kSymbolFallbackFace, fallbackStyle, 10.0f));
    return new InterfaceTypeface(std::move(face), std::move(symbols));
  }

  juce::Typeface::Ptr weight(FontWeight w) const {
    switch (w) {
      case FontWeight::Regular:
        return regular;
      case FontWeight::Medium:
        return medium;
      case FontWeight::SemiBold:
        return semiBold;
      case FontWeight::Bold:
        return bold;
    }
    return regular;
  }

  // Fonts asked for by style name, as JUCE's own widgets do.
  juce::Typeface::Ptr forStyle(const juce::Font& font) const {
    if (font.isBold()) return bold;
    const auto style = font.getTypefaceStyle();
    // Semibold is tested before bold because "SemiBold" also contains "bold".
    if (style.containsIgnoreCase("semibold")) return semiBold;
    if (style.containsIgnoreCase("medium")) return medium;
    if (style.containsIgnoreCase("bold")) return bold;
    return regular;
  }
};

const EmbeddedTypefaces& embeddedTypefaces() {
  static const EmbeddedTypefaces typefaces;
  return typefaces;
}

}  // namespace

juce::Font monoFont(float pixelSize, FontWeight weight) {
  const auto& typefaces = embeddedTypefaces();
  // Converts the em size to JUCE's height. With a ratio of 1.2, monoFont(12) asks for height 14.4.
  return juce::Font(typefaces.weight(weight)).withHeight(pixelSize * typefaces.heightPerEm);
}

juce::Font wideLabelFont(float pixelSize, FontWeight weight) {
  auto font = monoFont(pixelSize, weight);
  // JUCE counts extra spacing in font heights, the layout in em.
  font.setExtraKerningFactor(kWideLetterSpacing * pixelSize / font.getHeight());
  return font;
}

ThemeLookAndFeel::ThemeLookAndFeel(Theme theme) : current(theme) { applyColours(); }

void ThemeLookAndFeel::setTheme(Theme theme) {
  current = theme;
  applyColours();
}

void ThemeLookAndFeel::applyColours() {
  const auto& p = palette();
  // The colour scheme is set first so that the explicit ids below override it for popup menus,
  // text editors, the caret and scroll bar thumbs.
  setColourScheme({p.bg, p.card, p.card, p.ink, p.fg, p.bg2, p.fg, p.hover, p.fg});
  setColour(juce::ResizableWindow::backgroundColourId, p.bg);
  setColour(juce::PopupMenu::backgroundColourId, p.card);
  setColour(juce::PopupMenu::textColourId, p.fg);
  setColour(juce::PopupMenu::headerTextColourId, p.fgSoft);
  setColour(juce::PopupMenu::highlightedBackgroundColourId, p.hover);
  setColour(juce::PopupMenu::highlightedTextColourId, p.fg);
  setColour(juce::TextEditor::backgroundColourId, p.bg2);
  setColour(juce::TextEditor::textColourId, p.fg);
  setColour(juce::TextEditor::outlineColourId, p.ink);
  setColour(juce::TextEditor::focusedOutlineColourId, p.ink);
  setColour(juce::TextEditor::highlightColourId, p.hover);
  setColour(juce::CaretComponent::caretColourId, p.fg);
  setColour(juce::ScrollBar::thumbColourId, p.line);
}

juce::Typeface::Ptr ThemeLookAndFeel::getTypefaceForFont(const juce::Font& font) {
  // The one face replaces the platform's default faces and any request by its name.
  const auto name = font.getTypefaceName();
  // Matching by name means that a font in any platform default family, or one named JetBrains
  // Mono, is drawn in the embedded face at the weight its style asks for. Any other family goes to
  // the platform lookup.
  if (name == juce::Font::getDefaultSansSerifFontName() ||
      name == juce::Font::getDefaultMonospacedFontName() ||
      name == juce::Font::getDefaultSerifFontName() || name == "JetBrains Mono")
    return embeddedTypefaces().forStyle(font);
  return LookAndFeel_V4::getTypefaceForFont(font);
}

juce::Font ThemeLookAndFeel::getPopupMenuFont() { return monoFont(12); }

juce::Font ThemeLookAndFeel::getMenuBarFont(juce::MenuBarComponent&, int, const juce::String&) {
  return monoFont(12);
}

void ThemeLookAndFeel::drawMenuBarBackground(juce::Graphics& g, int width, int height, bool,
                                             juce::MenuBarComponent&) {
  const auto& p = palette();
  g.fillAll(p.card);
  g.setColour(p.line);
  // A 1 px hairline along the bottom edge. drawMenuBarItem keeps its text within height - 1 so the
  // text never covers it.
  g.fillRect(0, height - 1, width, 1);
}

void ThemeLookAndFeel::drawMenuBarItem(juce::Graphics& g, int width, int height, int,
                                       const juce::String& itemText, bool isMouseOverItem,
                                       bool isMenuOpen, bool, juce::MenuBarComponent& menuBar) {
  const auto& p = palette();
  // An open menu keeps its title highlighted after the pointer leaves it.
  if (isMenuOpen || isMouseOverItem) g.fillAll(p.hover);
  g.setColour(p.fg);
  g.setFont(getMenuBarFont(menuBar, 0, itemText));
  g.drawFittedText(itemText, 0, 0, width, height - 1, juce::Justification::centred, 1);
}

const Palette& paletteOf(const juce::Component& component) {
  return paletteFor(themeOf(component));
}

Theme themeOf(const juce::Component& component) {
  // A component whose look-and-feel is not a ThemeLookAndFeel, such as JUCE's default one, reads
  // as light.
  if (auto* themed = dynamic_cast<ThemeLookAndFeel*>(&component.getLookAndFeel()))
    return themed->theme();
  return Theme::Light;
}

}  // namespace zandiro
