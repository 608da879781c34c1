/*
 * Runs "generate". It builds a fresh random progression from the key, mood, complexity, count,
 * voicing and seed options, then prints it as JSON or as a readable list.
 */
#include <iostream>

#include "cli/analysis_output.h"
#include "cli/commands.h"
#include "cli/fresh_progression.h"
#include "cli/progression_input.h"

namespace zandiro::cli {

int runGenerate(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {"--json", "--flats"},
               {"--key", "--mood", "--complexity", "--count", "--voicing", "--seed"});
  // generate takes no chords, so any plain argument is an error.
  if (!args.positional().empty())
    throw UsageError("unexpected argument \"" + args.positional().front() + "\"");
  // Without --key or --mood the Key keeps its default root and mode.
  Key key;
  if (auto root = args.value("--key")) key.root = parseKeyRoot(*root);
  if (auto mood = args.value("--mood")) key.mode = parseModeOption(*mood);
  // A count of 0 is allowed and gives an empty progression; without --count there are 4 chords.
  const int count = intOption(args, "--count", 0, 64).value_or(4);
  // The voicing name goes through voicingOption even for the default "Close".
  const std::string voicing = voicingOption(args.value("--voicing").value_or("Close"));
  const Progression progression =
      freshProgression(key, complexityOption(args), count, voicing, randomFromOptions(args));

  const Accidentals accidentals = args.has("--flats") ? Accidentals::Flat : Accidentals::Sharp;
  if (args.has("--json")) {
    std::cout << progressionJson(progression, key, accidentals).dump() << "\n";
  } else {
    printProgression(std::cout, progression, key, accidentals);
  }
  return 0;
}

}  // namespace zandiro::cli
