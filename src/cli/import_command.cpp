#include <iostream>

#include "cli/analysis_output.h"
#include "cli/commands.h"
#include "cli/progression_input.h"
#include "io/media/midi_file_reader.h"
#include "io/regular_file.h"
#include "theory/chord_symbol.h"

namespace zandiro::cli {

// import FILE: the block chords of a Standard MIDI File as cards, named in the
// given key (C Major by default, like a fresh workbench).
int runImport(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {"--json", "--flats"}, {"--key", "--mood"});
  if (args.positional().size() != 1) throw UsageError("give exactly one MIDI file");
  const std::string& name = args.positional().front();
  const int anchor = parseKeyRoot(args.value("--key").value_or("C"));
  const Mode mood = parseModeOption(args.value("--mood").value_or("Major"));

  // Only a regular file is read: a FIFO or a device would block for ever.
  const FileBytes file = readRegularFile(name, kMaxMidiFileBytes);
  if (!file.ok()) {
    std::cerr << "Error: could not read " << name << ": " << file.problem << "\n";
    return kExitBadInput;
  }
  const ImportResult result = importMidiFile(file.bytes, anchor, mood);
  if (!result.ok()) {
    std::cerr << "Error: " << result.error << "\n";
    return kExitBadInput;
  }
  const Accidentals accidentals = args.has("--flats") ? Accidentals::Flat : Accidentals::Sharp;
  if (args.has("--json")) {
    Json chords = Json::array();
    for (const Chord& chord : result.progression)
      chords.push_back(
          {{"chord", chordToJson(chord)}, {"symbol", chordSymbol(chord, accidentals)}});
    std::cout << Json{{"chords", chords}}.dump() << "\n";
  } else {
    printProgression(std::cout, result.progression, Key{anchor, mood}, accidentals);
  }
  return 0;
}

}  // namespace zandiro::cli
