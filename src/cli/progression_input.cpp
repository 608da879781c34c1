/*
 * Turns command-line options into the values the commands need: key root, mood, complexity,
 * voicing, random source and the progression. Each reader either returns a value or throws
 * UsageError with a message naming the accepted forms, so callers never check for failure. The
 * progression comes from exactly one source: --records text or the trailing chord words. The key
 * options serve twice: as the context for reading chord words, and through keyFromOptions and
 * analysisKey as the key for analysis.
 */
#include "cli/progression_input.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "cli/argument_text.h"
#include "engine/chord_json.h"
#include "engine/voicing.h"
#include "state/chord_records_text.h"
#include "state/stored_value_limits.h"
#include "theory/chord_text_parser.h"
#include "theory/key_detection.h"
#include "theory/note_names.h"

namespace zandiro::cli {

int parseKeyRoot(const std::string& text) {
  // Only strings of one or two digits reach stoi, so it cannot throw or overflow. Numbers 12 to 99
  // fall through to the note-name check.
  if (!text.empty() && std::all_of(text.begin(), text.end(), ::isdigit) && text.size() <= 2) {
    int number = std::stoi(text);
    if (number <= 11) return number;
  }
  // The note must span the whole text, so any characters after a note name make the root unknown.
  if (auto note = leadingSpelledNote(text); note && note->length == text.size())
    return note->pitchClass;
  throw UsageError("unknown key root \"" + text + "\" (use a note name such as C, F#, Bb or 0-11)");
}

Mode parseModeOption(const std::string& text) {
  if (auto mode = parseMode(text)) return *mode;
  throw UsageError("unknown mood \"" + text + "\" (use Major or Minor)");
}

std::optional<Key> keyFromOptions(const CliArgs& args, const Progression& progression) {
  auto root = args.value("--key");
  auto mood = args.value("--mood");
  if (!root && !mood) return std::nullopt;
  Key key;
  // With only --mood given, the root is the detected one and the mood replaces only the mode.
  key.root = root ? parseKeyRoot(*root) : detectKey(progression).root;
  key.mode = mood ? parseModeOption(*mood) : Mode::Major;
  return key;
}

namespace {

Progression readRecords(const std::string& argument) {
  const ChordRecordsReading reading =
      readChordRecords(argumentText(argument, "--records", mostCarried(Carried::RecordsBytes)));
  // A problem with the text as a whole stops the command, but dropped records only produce
  // warnings.
  if (!reading.problem.empty()) throw UsageError(reading.problem);
  for (size_t record : reading.droppedRecords)
    std::cerr << "warning: record " << record << " is not a valid chord and was dropped\n";
  return reading.progression;
}

}  // namespace

Progression readProgression(const CliArgs& args, size_t firstChordArgument) {
  const auto& positional = args.positional();
  const bool hasChordText = positional.size() > firstChordArgument;
  auto records = args.value("--records");
  if (records && hasChordText) throw UsageError("give either --records or chord names, not both");
  if (records) return readRecords(*records);
  if (hasChordText) {
    // Chord words are read as one text in the given key (C Major by default),
    // so both "Dm7 G7 Cmaj7" and "ii7 V7 Imaj7" work.
    std::string text;
    for (size_t i = firstChordArgument; i < positional.size(); ++i)
      text += (text.empty() ? "" : " ") + positional[i];
    const int keyRoot = parseKeyRoot(args.value("--key").value_or("C"));
    const Mode mood = parseModeOption(args.value("--mood").value_or("Major"));
    Progression progression = parseChordText(text, mood, keyRoot);
    if (progression.empty()) throw UsageError("no chord could be read from \"" + text + "\"");
    return progression;
  }
  throw UsageError("no chords given (pass --records JSON or chord names)");
}

Complexity complexityOption(const CliArgs& args) {
  auto text = args.value("--complexity");
  if (!text) return Complexity::Triads;
  if (auto level = parseComplexity(*text)) return *level;
  throw UsageError("unknown complexity \"" + *text +
                   "\" (use Dyads, Triads, Sus/Add, Sevenths, Extensions or Alterations)");
}

RandomSource randomFromOptions(const CliArgs& args) {
  auto text = args.value("--seed");
  if (!text) return defaultRandomSource();
  try {
    size_t used = 0;
    unsigned long long seed = std::stoull(*text, &used);
    // stoull accepts a leading minus and wraps it round, so "-1" is rejected explicitly. The check
    // on `used` rejects trailing text such as "12x".
    if (used == text->size() && (*text)[0] != '-') return seededRandomSource(seed);
  } catch (const std::exception&) {
  }
  throw UsageError("--seed must be a whole number, got \"" + *text + "\"");
}

Key analysisKey(const CliArgs& args, const Progression& progression) {
  if (auto key = keyFromOptions(args, progression)) return *key;
  return detectKey(progression);
}

std::string voicingOption(const std::string& name) {
  if (isVoicingStyle(name)) return name;
  throw UsageError("unknown voicing \"" + name + "\"");
}

}  // namespace zandiro::cli
