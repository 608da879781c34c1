#include <iostream>

#include "cli/analysis_output.h"
#include "cli/commands.h"
#include "cli/progression_input.h"
#include "theory/chord_symbol.h"
#include "theory/chord_text_parser.h"

namespace zandiro::cli {

// parse TEXT: the chords the text entry reads, in the given key (C Major by
// default). Nothing readable is an empty list, not an error: the parser skips
// what it cannot read.
int runParse(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {"--json", "--single", "--flats"}, {"--key", "--mood"});
  std::string text;
  for (const std::string& word : args.positional()) text += (text.empty() ? "" : " ") + word;
  const int keyRoot = parseKeyRoot(args.value("--key").value_or("C"));
  const Mode mood = parseModeOption(args.value("--mood").value_or("Major"));
  Progression chords;
  if (args.has("--single")) {
    if (auto chord = parseSingleChord(text, mood, keyRoot)) chords.push_back(*chord);
  } else {
    chords = parseChordText(text, mood, keyRoot);
  }
  const Accidentals accidentals = args.has("--flats") ? Accidentals::Flat : Accidentals::Sharp;
  if (args.has("--json")) {
    Json list = Json::array();
    for (const Chord& chord : chords)
      list.push_back({{"chord", chordToJson(chord)}, {"symbol", chordSymbol(chord, accidentals)}});
    std::cout << Json{{"chords", list}}.dump() << "\n";
  } else {
    for (size_t i = 0; i < chords.size(); ++i)
      std::cout << (i ? " " : "") << chordSymbol(chords[i], accidentals);
    std::cout << "\n";
  }
  return 0;
}

}  // namespace zandiro::cli
