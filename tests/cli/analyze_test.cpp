/*
 * Runs the analyze command of the real CLI and checks its JSON and table output. The checks cover
 * key detection, Roman numerals, roles, chord symbols, note numbers and names, voicings, fitting,
 * dropped records, and one-line usage errors with status 2. analyzeJson always adds --json and
 * requires exit status 0 before it parses standard output.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

using nlohmann::json;

namespace {

// Four chord records as a JSON array, split across two adjacent raw string literals that the
// compiler joins.
const std::string kFourChords = R"([{"root":0,"type":"Major"},{"root":9,"type":"Minor"},)"
                                R"({"root":5,"type":"Major"},{"root":7,"type":"Major"}])";

json analyzeJson(std::vector<std::string> args) {
  // The subcommand goes first and --json goes last, around whatever options the caller passes.
  args.insert(args.begin(), "analyze");
  args.push_back("--json");
  CliResult result = runCli(args);
  EXPECT_EQ(result.status, 0) << result.err;
  // nlohmann's parse throws on malformed output, so non-JSON output fails the test with an
  // exception.
  return json::parse(result.out);
}

}  // namespace

TEST(CliAnalyze, NamesAProgressionInItsDetectedKey) {
  json out = analyzeJson({"--records", kFourChords});
  // With no --key given, the reported key must equal the detected key.
  EXPECT_EQ(out["detectedKey"], json({{"root", 0}, {"mode", "Major"}}));
  EXPECT_EQ(out["key"], out["detectedKey"]);
  ASSERT_EQ(out["chords"].size(), 4u);
  const std::vector<std::string> romans{"I", "vi", "IV", "V"};
  const std::vector<std::string> roles{"Tonic", "Tonic", "Subdominant", "Dominant"};
  const std::vector<std::string> symbols{"C", "Am", "F", "G"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(out["chords"][i]["roman"], romans[i]);
    EXPECT_EQ(out["chords"][i]["role"], roles[i]);
    EXPECT_EQ(out["chords"][i]["symbol"], symbols[i]);
    EXPECT_EQ(out["chords"][i]["complexity"], "Triads");
  }
  // The root-position C triad is voiced at MIDI 48, 52 and 55, and analyze names these C3 E3 G3.
  EXPECT_EQ(out["chords"][0]["notes"], json({48, 52, 55}));
  EXPECT_EQ(out["chords"][0]["noteNames"], "C3 E3 G3");
  EXPECT_EQ(out["chords"][0]["colorLight"], "#FFC6FF");
  EXPECT_EQ(out["chords"][0]["colorDark"], "#A65F98");
  // The record is printed as stored, with an id repaired in.
  EXPECT_EQ(out["chords"][1]["chord"]["type"], "Minor");
  EXPECT_TRUE(out["chords"][1]["chord"]["id"].is_string());
}

TEST(CliAnalyze, GivenKeyVoicingAndFlats) {
  json out = analyzeJson({"--key", "Eb", "--mood", "Minor", "--flats", "--voicing", "Drop 2",
                          "--records", R"([{"root":0,"type":"maj7"},{"root":10,"type":"7"}])"});
  EXPECT_EQ(out["key"], json({{"root", 3}, {"mode", "Minor"}}));
  // Drop 2 takes the second-highest note of C E G B down an octave. That gives G C E B, which is
  // 43, 48, 52 and 59.
  EXPECT_EQ(out["chords"][0]["notes"], json({43, 48, 52, 59}));
  EXPECT_EQ(out["chords"][0]["chord"]["voicing"], "Drop 2");
  // With --flats, root 10 is spelled Bb, and in the Eb minor key it is labelled V7.
  EXPECT_EQ(out["chords"][1]["symbol"], "Bb7");
  EXPECT_EQ(out["chords"][1]["noteNames"], "F3 Bb3 D4 Ab4");
  EXPECT_EQ(out["chords"][1]["roman"], "V7");
}

TEST(CliAnalyze, FitPlacesEachChordNearThePreviousOne) {
  json out = analyzeJson(
      {"--fit", "--records", R"([{"root":7,"type":"Major"},{"root":0,"type":"Major"}])"});
  // With --fit, the C major after G is placed near G's notes as G C E (55, 60, 64) instead of in
  // root position.
  EXPECT_EQ(out["chords"][1]["notes"], json({55, 60, 64}));
}

TEST(CliAnalyze, DropsInvalidRecordsWithAWarning) {
  // Neither record is accepted: one has the type Cmaj7 and the other has no type. The run still
  // exits 0, prints an empty chord list, and mentions "record 1" on stderr.
  CliResult result =
      runCli({"analyze", "--json", "--records", R"([{"root":0,"type":"Cmaj7"},{"root":2}])"});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.err.find("record 1"), std::string::npos);
  EXPECT_TRUE(json::parse(result.out)["chords"].empty());
}

TEST(CliAnalyze, ReadableTable) {
  CliResult result = runCli({"analyze", "--records", kFourChords});
  ASSERT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("Key: C Major"), std::string::npos);
  EXPECT_NE(result.out.find("Am"), std::string::npos);
  EXPECT_NE(result.out.find("Subdominant"), std::string::npos);
}

TEST(CliAnalyze, BadInputIsOneClearLineAndStatusTwo) {
  // The cases are an unknown option, malformed JSON, records that are not an array, an unknown key
  // name, a lowercase mood, an unknown voicing, --records without a value, no --records, and an
  // unknown command.
  const std::vector<std::vector<std::string>> cases{
      {"analyze", "--nope", "--records", "[]"},
      {"analyze", "--records", "{not json"},
      {"analyze", "--records", R"({"root":0})"},
      {"analyze", "--key", "H", "--records", "[]"},
      {"analyze", "--mood", "minor", "--records", "[]"},
      {"analyze", "--voicing", "Drop 9", "--records", "[]"},
      {"analyze", "--records"},
      {"analyze"},
      {"frobnicate"},
  };
  for (const auto& args : cases) {
    CliResult result = runCli(args);
    EXPECT_EQ(result.status, 2) << args.back();
    EXPECT_FALSE(result.err.empty());
    // Exactly one newline means the error is a single line.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
}
