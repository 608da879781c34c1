/*
 * Turns a chord into its colour for a theme, and reads and writes the chosen theme in a key-value
 * store by its name. A stored "dark" loads the dark theme; anything else, or nothing stored, loads
 * the light one.
 */
#include "ui/kit/theme.h"

#include "state/session.h"
#include "theory/chord_color.h"

namespace zandiro {

juce::Colour chordColour(const Chord& chord, Theme theme) {
  if (isRest(chord)) return paletteFor(theme).line;
  std::string_view hex = theme == Theme::Dark ? chordColorDark(chord) : chordColorLight(chord);
  if (hex.starts_with('#')) hex.remove_prefix(1);
  // The "ff" prefix makes the colour opaque, so "#3366cc" becomes "ff3366cc".
  return juce::Colour::fromString("ff" + juce::String(hex.data(), hex.size()));
}

Theme themeFromStoredValue(const std::optional<std::string>& stored) {
  return stored && *stored == kDarkThemeName ? Theme::Dark : Theme::Light;
}

Theme loadStoredTheme(const KeyValueStore& storage) {
  return themeFromStoredValue(storage.get(std::string(kThemeKey)));
}

WriteResult storeTheme(KeyValueStore& storage, Theme theme) {
  return storage.set(std::string(kThemeKey), std::string(themeName(theme)));
}

}  // namespace zandiro
