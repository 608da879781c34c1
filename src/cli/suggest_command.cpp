/*
 * Implements the suggest command. It reads a progression and decides which slot to fill and which
 * chords surround it. It then asks suggestNext for candidates in the analysis key, complexity and
 * voicing, and prints them as JSON or as text grouped by category.
 */
#include <iostream>

#include "cli/analysis_output.h"
#include "cli/commands.h"
#include "cli/progression_input.h"
#include "engine/suggestions.h"
#include "theory/chord_symbol.h"

namespace zandiro::cli {

int runSuggest(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {"--json", "--flats"},
               {"--key", "--mood", "--complexity", "--voicing", "--after", "--records"});
  const Progression progression = readProgression(args);
  const int count = static_cast<int>(progression.size());
  // --after may name any existing chord and defaults to the last; with three chords and no --after
  // it is 2. With no chords it is -1, meaning nothing precedes, and intOption is not consulted.
  const int after = count == 0 ? -1 : intOption(args, "--after", 0, count - 1).value_or(count - 1);
  if (count == 0 && args.has("--after")) throw UsageError("--after needs a chord to follow");

  // Suggestions go after chord `after`; the chord they lead into is the one
  // after it, or the first chord when appending at the end.
  const Chord* previous = after >= 0 ? &progression[after] : nullptr;
  const Chord* next = nullptr;
  // Appending after the last chord wraps `next` round to the first, treating the progression as a
  // loop: with four chords and after 3, next is chord 0.
  if (count > 0) next = after + 1 < count ? &progression[after + 1] : &progression.front();

  const Key key = analysisKey(args, progression);
  const std::string voicing = voicingOption(args.value("--voicing").value_or("Close"));
  const auto suggestions =
      suggestNext(key.mode, complexityOption(args), key.root, voicing, previous, next);

  const Accidentals accidentals = args.has("--flats") ? Accidentals::Flat : Accidentals::Sharp;
  if (args.has("--json")) {
    Json list = Json::array();
    for (const Suggestion& s : suggestions)
      list.push_back({{"category", s.category},
                      {"label", s.label},
                      {"chord", chordToJson(s.chord)},
                      {"symbol", chordSymbol(s.chord, accidentals)}});
    std::cout << Json{{"suggestions", list}}.dump() << "\n";
    return 0;
  }
  std::cout << "Key: " << keyText(key, accidentals) << "\n";
  std::string category;
  for (const Suggestion& s : suggestions) {
    // A header prints whenever the category changes, so a category returned in two separate runs
    // gets two headers.
    if (s.category != category) {
      category = s.category;
      std::cout << category << "\n";
    }
    std::cout << "  " << chordSymbol(s.chord, accidentals) << "  (" << s.label << ")\n";
  }
  return 0;
}

}  // namespace zandiro::cli
