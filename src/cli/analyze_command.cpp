/*
 * Runs the analyze subcommand. It reads a progression, optionally fits its voicings and applies
 * one voicing to every chord, then reports each chord against a key. That key comes from
 * --key/--mood, falling back to the detected one. Both keys are shown, either as JSON or above a
 * table.
 */
#include <iostream>

#include "cli/analysis_output.h"
#include "cli/commands.h"
#include "cli/progression_input.h"
#include "engine/voicing.h"
#include "theory/key_detection.h"

namespace zandiro::cli {

int runAnalyze(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {"--flats", "--fit", "--json"},
               {"--key", "--mood", "--voicing", "--records"});
  Progression progression = readProgression(args);
  // --fit runs before --voicing. --voicing leaves alone any chord that carries its own voicing.
  if (args.has("--fit")) progression = fitProgression(progression);
  if (auto voicing = args.value("--voicing")) {
    std::string name = voicingOption(*voicing);
    for (Chord& chord : progression)
      if (!hasOwnVoicing(chord)) chord.voicing = name;
  }

  // Detection sees the progression after fitting and voicing. It is reported even when an explicit
  // key overrides it.
  const Key detected = detectKey(progression);
  const Key key = keyFromOptions(args, progression).value_or(detected);
  const Accidentals accidentals = args.has("--flats") ? Accidentals::Flat : Accidentals::Sharp;

  if (args.has("--json")) {
    Json out;
    out["key"] = keyToJson(key);
    out["detectedKey"] = keyToJson(detected);
    out["chords"] = Json::array();
    for (const Chord& chord : progression)
      out["chords"].push_back(chordAnalysisJson(chord, key, accidentals));
    std::cout << out.dump() << "\n";
    // JSON output returns here, so the text header and table are never mixed into it.
    return 0;
  }
  std::cout << "Key: " << keyText(key, accidentals)
            << "   (detected: " << keyText(detected, accidentals) << ")\n";
  printAnalysisTable(std::cout, progression, key, accidentals);
  return 0;
}

}  // namespace zandiro::cli
