#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/chord_notes.h"
#include "state/key_value_store.h"

namespace zandiro {

enum class Theme { Light, Dark };

inline constexpr std::string_view kLightThemeName = "light";
inline constexpr std::string_view kDarkThemeName = "dark";

constexpr Theme flipped(Theme theme) { return theme == Theme::Light ? Theme::Dark : Theme::Light; }
constexpr std::string_view themeName(Theme theme) {
  return theme == Theme::Dark ? kDarkThemeName : kLightThemeName;
}

// A colour as 0xAARRGGBB, so that palettes can be constexpr tables.
struct ColourToken {
  std::uint32_t argb = 0xff000000;

  juce::Colour colour() const { return juce::Colour(argb); }
  operator juce::Colour() const { return colour(); }
};

// The named colours of one theme.
struct Palette {
  ColourToken bg;               // window background
  ColourToken bg2;              // recessed wells: fields, segment tracks, selected card body
  ColourToken fg;               // main text
  ColourToken fgSoft;           // secondary text, field labels, idle status line
  ColourToken line;             // hairlines and panel borders; rest cards
  ColourToken ink;              // borders of controls, cards and popovers
  ColourToken hover;            // background of a hovered control
  ColourToken iconOnChord;      // icons on a chord-coloured header
  ColourToken accent;           // primary buttons
  ColourToken accentFg;         // text on accent
  ColourToken card;             // cards, panels, menus, the drawer
  ColourToken keyboardWhite;    // white piano keys
  ColourToken keyboardBlack;    // black piano keys and key borders
  ColourToken controlActive;    // "on" toggles and segments; tooltip background
  ColourToken controlActiveFg;  // text on controlActive
  ColourToken selectionRing;    // border and ring of a selected card
  float activeFillStrength;     // share of the chord colour in the playing card's fill
  ColourToken danger;           // error text, armed reset
  ColourToken dangerSoft;       // hover of the armed reset button
  ColourToken dangerBorder;     // border of the armed reset button
  ColourToken dangerHover;      // hover of destructive menu items
  ColourToken warning;
  ColourToken warningSoft;
  ColourToken warningBorder;
  ColourToken success;
  ColourToken successSoft;
  ColourToken amber;    // the key-conflict dot
  ColourToken emerald;  // the check mark after copying a share link
};

inline constexpr Palette kLightThemePalette{
    .bg = {0xffffffff},
    .bg2 = {0xfff8fafc},
    .fg = {0xff0f172a},
    .fgSoft = {0xff64748b},
    .line = {0xffe2e8f0},
    .ink = {0xff0f172a},
    .hover = {0xffe2e8f0},
    .iconOnChord = {0xff0f172a},
    .accent = {0xff3d5fa0},
    .accentFg = {0xffffffff},
    .card = {0xffffffff},
    .keyboardWhite = {0xffffffff},
    .keyboardBlack = {0xff0f172a},
    .controlActive = {0xff0f172a},
    .controlActiveFg = {0xffffffff},
    .selectionRing = {0xff0f172a},
    .activeFillStrength = 1.0f,
    .danger = {0xffef4444},
    .dangerSoft = {0xfffef2f2},
    .dangerBorder = {0xfffca5a5},
    .dangerHover = {0xffdc2626},
    .warning = {0xfff59e0b},
    .warningSoft = {0xfffffbeb},
    .warningBorder = {0xfffcd34d},
    .success = {0xff10b981},
    .successSoft = {0xffecfdf5},
    .amber = {0xfffe9a00},    // oklch(76.9% 0.188 70.08)
    .emerald = {0xff00bc7d},  // oklch(69.6% 0.17 162.48)
};

inline constexpr Palette kDarkThemePalette{
    .bg = {0xff0b0f18},
    .bg2 = {0xff0f1522},
    .fg = {0xffdbe4f0},
    .fgSoft = {0xff8492a6},
    .line = {0xff263044},
    .ink = {0xff718096},
    .hover = {0xff202a3b},
    .iconOnChord = {0xff0b0f18},
    .accent = {0xff79a0f2},
    .accentFg = {0xff0b0f18},
    .card = {0xff141b2a},
    .keyboardWhite = {0xffd8dee8},
    .keyboardBlack = {0xff202a3a},
    .controlActive = {0xff91a2ba},
    .controlActiveFg = {0xff0b0f18},
    .selectionRing = {0xffdbe4f0},
    .activeFillStrength = 0.34f,
    .danger = {0xfff87171},
    .dangerSoft = {0xff1e1315},
    .dangerBorder = {0xff7f1d1d},
    .dangerHover = {0xffef4444},
    .warning = {0xfffbbf24},
    .warningSoft = {0xff1c150c},
    .warningBorder = {0xff78350f},
    .success = {0xff34d399},
    .successSoft = {0xff061c15},
    .amber = {0xffffb900},    // oklch(82.8% 0.189 84.429)
    .emerald = {0xff00d492},  // oklch(76.5% 0.177 163.223)
};

constexpr const Palette& paletteFor(Theme theme) {
  return theme == Theme::Dark ? kDarkThemePalette : kLightThemePalette;
}

// The window behind everything until the interface paints, in either theme.
inline constexpr ColourToken kWindowStartColour{0xff0f172a};

// The boot screen is drawn before the palette matters: its own two colours per theme.
struct BootColours {
  ColourToken background;
  ColourToken lockup;
};
inline constexpr BootColours kLightBootColours{{0xffffffff}, {0xff0f172a}};
inline constexpr BootColours kDarkBootColours{{0xff0f172a}, {0xfff8fafc}};
constexpr const BootColours& bootColoursFor(Theme theme) {
  return theme == Theme::Dark ? kDarkBootColours : kLightBootColours;
}

// The chord's colour in this theme; a rest takes `line`.
juce::Colour chordColour(const Chord& chord, Theme theme);

// Type ------------------------------------------------------------------------

// Every text size the interface uses, in pixels of the em square.
inline constexpr std::array<float, 10> kTextSizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 24};

enum class FontWeight { Regular, Medium, SemiBold, Bold };

// Control labels and captions are upper-case with this much extra space
// between letters, in em.
inline constexpr float kWideLetterSpacing = 0.05f;

// Sizes -----------------------------------------------------------------------

inline constexpr int kControlHeight = 32;
inline constexpr float kControlRadius = 2;
inline constexpr float kBorderWidth = 1;
inline constexpr float kPanelRadius = 3;  // cards, panels and popovers

// Storage ---------------------------------------------------------------------

// "dark" gives the dark theme; anything else, or nothing, the light one.
Theme themeFromStoredValue(const std::optional<std::string>& stored);
Theme loadStoredTheme(const KeyValueStore& storage);
[[nodiscard]] WriteResult storeTheme(KeyValueStore& storage, Theme theme);

}  // namespace zandiro
