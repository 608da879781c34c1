/*
 * Turns note arguments into MIDI numbers, names the chord they form and prints it. parseNote takes
 * either a MIDI number or a spelled note with its octave. runIdentify parses each positional
 * argument in order and builds a key only when --key or --mood is given, filling the missing half
 * with C or Major. It then passes the notes and the optional key to identifyChord. It prints the
 * chord symbol as text, or as JSON with null fields when no chord was found.
 */
#include <cctype>
#include <iostream>

#include "cli/analysis_output.h"
#include "cli/commands.h"
#include "cli/progression_input.h"
#include "engine/identify.h"
#include "theory/chord_symbol.h"

namespace zandiro::cli {

namespace {

// A MIDI number (0-127) or a note name with its octave, C4 = 60.
int parseNote(const std::string& text) {
  // A leading digit commits the text to the number form, so "60x" or "200" is an error here and is
  // never retried as a note name.
  if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
    size_t used = 0;
    int number = -1;
    try {
      number = std::stoi(text, &used);
    } catch (const std::exception&) {
    }
    // The parsed number must cover the whole text: stoi("60x") gives 60 with used 2, which is
    // rejected. If stoi throws, used stays 0 and number stays -1, so the text is rejected too.
    if (used == text.size() && number >= 0 && number <= 127) return number;
    throw UsageError("note \"" + text + "\" is not a MIDI number 0-127");
  }
  // The octave belongs to the letter: Cb4 is the B just below C4, B#3 is C4.
  const std::optional<SpelledNote> name = leadingSpelledNote(text);
  // With no name found, the whole text is taken as the octave text, and the check below rejects
  // it.
  const std::string octaveText = text.substr(name ? name->length : 0);
  int octave = 0;
  size_t used = 0;
  try {
    octave = std::stoi(octaveText, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (!name || octaveText.empty() || used != octaveText.size())
    throw UsageError("unknown note \"" + text + "\" (use a MIDI number or a name such as C4, F#3)");
  // The octave is checked first, so the sum below stays small. C-1 gives 0.
  if (octave < -2 || octave > 10) throw UsageError("note \"" + text + "\" is outside MIDI 0-127");
  // For example, C4 gives (4+1)*12+0 = 60. Cb4, whose letter offset falls below C, gives 59.
  const int midi = (octave + 1) * 12 + name->semitonesFromC;
  // At the top end, octave 10 is allowed but G#10 gives 128, so it is rejected here.
  if (midi < 0 || midi > 127) throw UsageError("note \"" + text + "\" is outside MIDI 0-127");
  return midi;
}

}  // namespace

int runIdentify(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {"--json", "--flats"}, {"--key", "--mood"});
  std::vector<int> notes;
  for (const std::string& text : args.positional()) notes.push_back(parseNote(text));
  if (notes.empty()) throw UsageError("no notes given");
  std::optional<Key> key;
  // Either option alone is enough to build a key.
  if (args.has("--key") || args.has("--mood")) {
    key = Key{parseKeyRoot(args.value("--key").value_or("C")),
              parseModeOption(args.value("--mood").value_or("Major"))};
  }
  const Accidentals accidentals = args.has("--flats") ? Accidentals::Flat : Accidentals::Sharp;
  // Without --key or --mood, no key is passed, and identifyChord works from the notes alone.
  const std::optional<Chord> chord = identifyChord(notes, key);

  if (args.has("--json")) {
    Json out;
    // Both fields are always present in the JSON, and each is null when no chord was identified.
    out["chord"] = chord ? chordToJson(*chord) : Json(nullptr);
    out["symbol"] = chord ? Json(chordSymbol(*chord, accidentals)) : Json(nullptr);
    std::cout << out.dump() << "\n";
  } else {
    std::cout << (chord ? chordSymbol(*chord, accidentals) : std::string("(no chord)")) << "\n";
  }
  return 0;
}

}  // namespace zandiro::cli
