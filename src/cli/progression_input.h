#pragma once

#include <optional>
#include <string>

#include "cli/cli_args.h"
#include "engine/chord_notes.h"
#include "engine/random.h"
#include "theory/music_types.h"

namespace zandiro::cli {

// A key root given as a note name (C, F#, Bb ...) or a pitch class 0-11.
int parseKeyRoot(const std::string& text);
Mode parseModeOption(const std::string& text);

// The key the user named with --key/--mood, if any (a missing mood is Major;
// a mood alone keeps the detected root).
std::optional<Key> keyFromOptions(const CliArgs& args, const Progression& progression);

// The progression of --records JSON, @FILE or - (standard input) (each record
// repaired, unrepairable ones dropped with a warning) or of the CHORD arguments, which start at the
// plain argument `firstChordArgument`.
Progression readProgression(const CliArgs& args, size_t firstChordArgument = 0);

// Checks a --voicing name against the built-in styles.
std::string voicingOption(const std::string& name);

// --complexity LEVEL (one of the six level names), Triads when absent.
Complexity complexityOption(const CliArgs& args);

// --seed N for reproducible results, else the process-wide generator.
RandomSource randomFromOptions(const CliArgs& args);

// The key of --key/--mood, else the one detected from the progression.
Key analysisKey(const CliArgs& args, const Progression& progression);

}  // namespace zandiro::cli
