#include <iostream>

#include "cli/analysis_output.h"
#include "cli/commands.h"
#include "cli/progression_input.h"
#include "cli/fresh_progression.h"
#include "theory/key_detection.h"

namespace zandiro::cli {

// What `make run` shows without a window: a fresh progression as the workbench
// opens with (four chords in C major, triads) and its analysis.
int runWorkbench(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {"--flats"}, {"--key", "--mood", "--complexity", "--seed", "--out"});
  Key key;
  if (auto root = args.value("--key")) key.root = parseKeyRoot(*root);
  if (auto mood = args.value("--mood")) key.mode = parseModeOption(*mood);
  const Progression progression =
      freshProgression(key, complexityOption(args), 4, "Close", randomFromOptions(args));
  const Accidentals accidentals = args.has("--flats") ? Accidentals::Flat : Accidentals::Sharp;

  std::cout << "Zandiro — a fresh progression in " << keyText(key, accidentals) << " ("
            << complexityName(complexityOption(args)) << ")\n\n";
  printAnalysisTable(std::cout, progression, key, accidentals);
  std::cout << "\nDetected key: " << keyText(detectKey(progression), accidentals) << "\n";
  return 0;
}

}  // namespace zandiro::cli
