/*
 * Turns a Chord into display text: the root's name in the chosen accidentals, a suffix for its
 * quality and, when the inversion brings another pitch class to the front, a slash and that bass.
 * The suffix comes from kSymbolSuffixOverrides when the quality is listed there. Otherwise it is
 * derived from the name, with "minor" and "min" shortened to "m", "major" to "maj", and spaces and
 * underscores dropped.
 */
#include "theory/chord_symbol.h"

#include <unordered_map>
#include <vector>

#include "model/pitch.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

// Built on the first call only; the keys and values view the table's string literals.
const std::unordered_map<std::string_view, std::string_view>& overrideIndex() {
  static const auto index = [] {
    std::unordered_map<std::string_view, std::string_view> map;
    for (const auto& entry : kSymbolSuffixOverrides) map.emplace(entry.quality, entry.suffix);
    return map;
  }();
  return index;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Both spellings of minor become "m" in one left-to-right scan of the name.
std::string shortenMinor(std::string_view quality) {
  std::string text;
  for (size_t i = 0; i < quality.size();) {
    const std::string_view rest = quality.substr(i);
    // "minor" is tried before "min", or else "minor6" would become "mor6".
    if (rest.starts_with("minor")) {
      text += 'm';
      i += 5;
    } else if (rest.starts_with("min")) {
      text += 'm';
      i += 3;
    } else {
      text += quality[i++];
    }
  }
  return text;
}

int bassPitchClass(const Chord& c) {
  const int root = pitchClass(c.root);
  const auto intervals = intervalsOf(c.type);
  if (c.inversion == 0 || intervals.empty()) return root;
  // The rotation is not re-sorted: the tone it brings to the front names the bass,
  // even when a compound interval now sits above a lower one.
  const auto rotated = rotateInversion({intervals.begin(), intervals.end()}, c.inversion);
  return pitchClass(root + rotated.front());
}

}  // namespace

std::string symbolSuffix(std::string_view quality) {
  const auto& index = overrideIndex();
  if (auto it = index.find(quality); it != index.end()) return std::string(it->second);
  // Minor is shortened first, so "min_add9" gives "m_add9", and dropping the underscore then gives
  // "madd9".
  std::string suffix = replaceAll(shortenMinor(quality), "major", "maj");
  std::erase_if(suffix, [](char ch) { return ch == ' ' || ch == '_'; });
  return suffix;
}

std::string chordSymbol(const Chord& c, Accidentals a) {
  if (isRest(c)) return std::string(kRest);
  const int root = pitchClass(c.root);
  std::string symbol = std::string(pitchName(root, a)) + symbolSuffix(c.type);
  if (const int bass = bassPitchClass(c); bass != root) {
    symbol += '/';
    symbol += pitchName(bass, a);
  }
  return symbol;
}

}  // namespace zandiro
