/*
 * Builds the suggested export file name by joining a prefix, the chord symbols, the key, the tempo
 * and a timestamp with underscores, then dropping every character outside a small ASCII set; the
 * loop variant only rewrites the prefix of a finished name.
 */
#include "io/export_file_name.h"

#include <algorithm>
#include <array>

#include "theory/chord_symbol.h"

namespace zandiro {

namespace {

constexpr size_t kNamedChords = 8;
constexpr std::string_view kPrefix = "zandiro_";
constexpr std::string_view kLoopPrefix = "zandiro_loop_";

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains `from` is never
  // rescanned.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string chordPart(const ExportInputs& inputs) {
  const Progression& progression = inputs.progression;
  std::string part;
  // Ten chords give the first eight symbols followed by "-etc".
  const size_t named = std::min(progression.size(), kNamedChords);
  for (size_t i = 0; i < named; ++i) {
    std::string symbol = chordSymbol(progression[i], inputs.accidentals);  // "Rest" for a rest
    // Slash chords such as "G/B" become "G_over_B"; the filter below would otherwise drop the
    // slash.
    replaceAll(symbol, "/", "_over_");
    if (i > 0) part += "-";
    part += symbol;
  }
  if (progression.size() > kNamedChords) part += "-etc";
  return part;
}

std::string keyPart(const ExportInputs& inputs) {
  return std::string(pitchName(inputs.key.root, inputs.accidentals)) + "-" +
         std::string(modeName(inputs.key.mode));
}

// YYYYMMDD-HHMM
std::string datePart(const std::tm& localTime) {
  std::array<char, 32> text{};
  // strftime returns 0 when the text would not fit, which leaves this part empty.
  const size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M", &localTime);
  return std::string(text.data(), length);
}

// ASCII only, whatever the locale: every byte of a non-ASCII character goes.
bool isKeptCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '(' || c == ')';
}

}  // namespace

std::string exportFileName(const ExportInputs& inputs, std::string_view extension,
                           const std::tm& localTime) {
  const std::string dot = "." + std::string(extension);
  // An empty progression has no key, tempo or date in its name.
  if (inputs.progression.empty()) return "zandiro-empty" + dot;

  std::string name = std::string(kPrefix) + chordPart(inputs) + "_" + keyPart(inputs) + "_" +
                     std::to_string(inputs.bpm) + "bpm_" + datePart(localTime);
  // This must come before the filter, which would drop "#": "F#m" becomes "Fshrpm".
  replaceAll(name, "#", "shrp");
  std::erase_if(name, [](char c) { return !isKeptCharacter(c); });
  return name + dot;
}

std::string loopExportFileName(std::string name) {
  // Only the first occurrence changes, and "zandiro-empty.mid" stays as it is.
  if (const size_t at = name.find(kPrefix); at != std::string::npos)
    name.replace(at, kPrefix.size(), kLoopPrefix);
  return name;
}

}  // namespace zandiro
