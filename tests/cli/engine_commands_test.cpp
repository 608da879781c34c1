// generate, identify, transform and suggest through the real binary.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

using nlohmann::json;

namespace {

// Requires exit 0 and parses stdout as JSON; if the status check fails, stderr is shown with it.
json runJson(const std::vector<std::string>& args) {
  CliResult result = runCli(args);
  EXPECT_EQ(result.status, 0) << result.err;
  return json::parse(result.out);
}

// Chord ids carry the time they were made, so runs are compared without them.
json withoutIds(json out) {
  // Only the id inside each row's chord is erased, so two runs can be compared as whole JSON
  // documents.
  for (json& row : out["chords"]) row["chord"].erase("id");
  return out;
}

void expectUsageError(const std::vector<std::string>& args) {
  CliResult result = runCli(args);
  // The first two arguments are printed on failure so the failing case can be identified.
  EXPECT_EQ(result.status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
  // Exactly one newline means the usage error is a single line.
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

}  // namespace

TEST(CliGenerate, SeedReproducesAndChordsArePlacedInTheKey) {
  const std::vector<std::string> args{
      "generate", "--key", "Eb",        "--mood", "Minor",        "--count",  "8",
      "--seed",   "42",    "--voicing", "Drop 2", "--complexity", "Sevenths", "--json"};
  json first = runJson(args);
  // The same seed and options must give identical output apart from chord ids.
  EXPECT_EQ(withoutIds(first), withoutIds(runJson(args)));
  // The key name Eb is reported as root 3.
  EXPECT_EQ(first["key"], json({{"root", 3}, {"mode", "Minor"}}));
  ASSERT_EQ(first["chords"].size(), 8u);
  for (const json& row : first["chords"]) {
    EXPECT_EQ(row["chord"]["voicing"], "Drop 2");
    EXPECT_TRUE(row["symbol"].is_string());
    EXPECT_TRUE(row["roman"].is_string());
    EXPECT_TRUE(row["role"].is_string());
  }
  // The first chord is never refitted: it keeps the generator's octave.
  EXPECT_EQ(first["chords"][0]["chord"]["octave"], 4);
  EXPECT_EQ(first["chords"][0]["chord"]["inversion"], 0);
}

TEST(CliGenerate, DifferentSeedsDiffer) {
  json a = runJson({"generate", "--count", "8", "--seed", "1", "--json"});
  json b = runJson({"generate", "--count", "8", "--seed", "2", "--json"});
  // Only the chord lists are compared, since other fields such as the key can match between seeds.
  EXPECT_NE(a["chords"], b["chords"]);
}

TEST(CliIdentify, NamesNotesGivenAsNumbersOrNames) {
  json c = runJson({"identify", "60", "64", "67", "--json"});
  EXPECT_EQ(c["symbol"], "C");
  EXPECT_EQ(c["chord"]["type"], "Major");
  // MIDI 60, 64 and 67 are recognised as C major, with 5 in the record's octave field.
  EXPECT_EQ(c["chord"]["octave"], 5);
  // E4 G4 C5 has E in the bass, so it is reported as the first inversion and written C/E.
  json firstInversion = runJson({"identify", "E4", "G4", "C5", "--json"});
  EXPECT_EQ(firstInversion["symbol"], "C/E");
  EXPECT_EQ(firstInversion["chord"]["inversion"], 1);
  json am7 =
      runJson({"identify", "A3", "C4", "E4", "G4", "--key", "C", "--mood", "Major", "--json"});
  EXPECT_EQ(am7["symbol"], "Am7");
}

TEST(CliTransform, KeepsIdAndLengthAndPrintsTheWholeProgression) {
  const std::string records =
      R"([{"id":"a","root":0,"type":"Major","durationBeats":2},{"id":"b","root":2,"type":"Minor"}])";
  // P turns the first chord, C major, into C minor while keeping its id and its two-beat length.
  // The second chord is printed too, as D minor.
  json out = runJson({"transform", "P", "--records", records, "--json"});
  ASSERT_EQ(out["chords"].size(), 2u);
  EXPECT_EQ(out["chords"][0]["symbol"], "Cm");
  EXPECT_EQ(out["chords"][0]["chord"]["id"], "a");
  EXPECT_EQ(out["chords"][0]["chord"]["durationBeats"], 2);
  EXPECT_EQ(out["chords"][1]["symbol"], "Dm");
}

TEST(CliTransform, UsesNeighboursAndKey) {
  const std::string records =
      R"([{"root":0,"type":"Major"},{"root":9,"type":"Minor"},{"root":2,"type":"Major"}])";
  // Bridging at index 1 replaces the Am between C and D with a dim7 on root 1, a semitone above C.
  json bridged = runJson({"transform", "bridge", "--index", "1", "--records", records, "--json"});
  EXPECT_EQ(bridged["chords"][1]["chord"]["root"], 1);
  EXPECT_EQ(bridged["chords"][1]["chord"]["type"], "dim7");
  json degree = runJson({"transform", "degree-up", "--key", "C", "--mood", "Major", "--records",
                         R"([{"root":7,"type":"7"}])", "--json"});
  EXPECT_EQ(degree["chords"][0]["symbol"], "Am7");
}

TEST(CliTransform, RandomTransformsFollowTheSeed) {
  const std::vector<std::string> args{"transform", "surprise",  "--seed",
                                      "7",         "--records", R"([{"root":0,"type":"Major"}])",
                                      "--json"};
  // surprise is random, so repeating the same --seed must give the same result, ids aside.
  EXPECT_EQ(withoutIds(runJson(args)), withoutIds(runJson(args)));
}

TEST(CliSuggest, WorkedExampleAfterC) {
  // --after 0 asks for chords to follow the first record, C.
  json out = runJson({"suggest", "--key", "C", "--mood", "Major", "--after", "0", "--records",
                      R"([{"root":0,"type":"Major"},{"root":7,"type":"Major"}])", "--json"});
  // Each suggestion is placed after C, so compare the chords without their bass.
  std::vector<std::string> symbols;
  for (const json& s : out["suggestions"]) {
    std::string symbol = s["symbol"];
    // The symbol is cut at the slash. With no slash, find returns npos and substr keeps the whole
    // symbol.
    symbols.push_back(symbol.substr(0, symbol.find('/')));
  }
  // These are the fifteen expected suggestions in order, without their bass notes. Em appears
  // twice.
  EXPECT_EQ(symbols, (std::vector<std::string>{"F", "Dm", "Fm", "A#", "Cm", "Em", "Am", "C#m", "E",
                                               "Em", "A#7", "D7", "G#7", "C#", "B"}));
  EXPECT_EQ(out["suggestions"][0]["category"], "Scale & Key");
  EXPECT_EQ(out["suggestions"][0]["label"], "IV");
  EXPECT_EQ(out["suggestions"][4]["label"], "Parallel (P)");
  EXPECT_EQ(out["suggestions"][0]["symbol"], "F/C");  // fitted next to the C it follows
}

TEST(CliEngineCommands, BadInput) {
  // Each case must exit with status 2. The cases are an unknown complexity, a negative count, a
  // non-numeric seed, a stray argument, no notes, a bad note name, note number 128, a note without
  // an octave, an unknown transform, an index past the end, empty records, no transform, and
  // --after past the end.
  const std::vector<std::vector<std::string>> cases{
      {"generate", "--complexity", "Ninths"},
      {"generate", "--count", "-1"},
      {"generate", "--seed", "abc"},
      {"generate", "extra"},
      {"identify"},
      {"identify", "H4"},
      {"identify", "128"},
      {"identify", "C"},
      {"transform", "wiggle", "--records", R"([{"root":0,"type":"Major"}])"},
      {"transform", "P", "--index", "3", "--records", R"([{"root":0,"type":"Major"}])"},
      {"transform", "P", "--records", "[]"},
      {"transform"},
      {"suggest", "--after", "5", "--records", R"([{"root":0,"type":"Major"}])"},
  };
  // Every case goes through the same status and one-line check.
  for (const auto& args : cases) expectUsageError(args);
}
