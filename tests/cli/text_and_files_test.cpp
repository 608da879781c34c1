// Chord text wherever chords are taken, parse, export midi and import, through the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli_runner.h"

using nlohmann::json;

namespace {

// The status check does not stop the test, then parse runs; output that is not JSON makes parse
// throw, which fails the calling test.
json runJson(const std::vector<std::string>& args) {
  CliResult result = runCli(args);
  EXPECT_EQ(result.status, 0) << result.err;
  return json::parse(result.out);
}

std::vector<std::string> symbolsOf(const json& out) {
  std::vector<std::string> symbols;
  for (const json& row : out["chords"]) symbols.push_back(row["symbol"]);
  return symbols;
}

}  // namespace

TEST(CliChordText, SymbolsAndRomanNumeralsReadAlike) {
  // Numerals as one argument and symbols as three give the same chords; with no key given, ii7 V7
  // Imaj7 is read in C.
  json romans = runJson({"analyze", "ii7 V7 Imaj7", "--json"});
  json symbols = runJson({"analyze", "Dm7", "G7", "Cmaj7", "--json"});
  EXPECT_EQ(symbolsOf(romans), (std::vector<std::string>{"Dm7", "G7", "Cmaj7"}));
  EXPECT_EQ(symbolsOf(symbols), symbolsOf(romans));
  // Roman numerals are read in the given key.
  json inA = runJson({"analyze", "--key", "A", "--mood", "Minor", "i", "iv", "V", "--json"});
  EXPECT_EQ(symbolsOf(inA), (std::vector<std::string>{"Am", "Dm", "E"}));
}

TEST(CliParse, ReadsTextAndSingleChords) {
  // Other spellings come back canonical: Bø7 as Bm7b5, CM7 as Cmaj7, C69 as C6add9, rest as Rest.
  EXPECT_EQ(symbolsOf(runJson({"parse", "Bø7 CM7 C69 rest", "--json"})),
            (std::vector<std::string>{"Bm7b5", "Cmaj7", "C6add9", "Rest"}));
  // --single reads the whole argument as one chord, slash bass included.
  EXPECT_EQ(symbolsOf(runJson({"parse", "--single", "Am7/G", "--json"})),
            (std::vector<std::string>{"Am7/G"}));
  // Text without chords gives an empty list with status 0, not an error.
  EXPECT_TRUE(runJson({"parse", "nothing here", "--json"})["chords"].empty());
}

TEST(CliExportImport, MidiFileRoundTrip) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("zandiro_cli_midi_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // A folder ending in a slash lets the CLI name the file after the chords, key, mood and tempo.
  CliResult written = runCli(
      {"export", "midi", "-o", dir.string() + "/", "--bpm", "90", "C", "Am7", "Fmaj7", "G7"});
  ASSERT_EQ(written.status, 0) << written.err;
  const std::string path = written.out.substr(0, written.out.find('\n'));
  EXPECT_EQ(std::filesystem::path(path).parent_path(), dir);
  EXPECT_NE(path.find("zandiro_C-Am7-Fmaj7-G7_C-Major_90bpm_"), std::string::npos) << path;

  json imported = runJson({"import", path, "--json"});
  EXPECT_EQ(symbolsOf(imported), (std::vector<std::string>{"C", "Am7", "Fmaj7", "G7"}));
  // No length was given, so each chord comes back at the default 4 beats.
  for (const json& row : imported["chords"]) EXPECT_EQ(row["chord"]["durationBeats"], 4);
  std::filesystem::remove_all(dir);
}

TEST(CliExportImport, Failures) {
  CliResult missing = runCli({"import", "/nonexistent/file.mid"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err,
            "Error: could not read /nonexistent/file.mid: No such file or directory\n");
  // Usage errors, each with status 2: no format, an unknown format, midi without -o, an unknown
  // arpeggio mode, a tempo of 500, and import without a file.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"export"},
        {"export", "gif", "C"},
        {"export", "midi", "C"},
        {"export", "midi", "-o", "/tmp/x.mid", "--arp", "Sideways", "C"},
        {"export", "midi", "-o", "/tmp/x.mid", "--bpm", "500", "C"},
        {"import"}}) {
    CliResult result = runCli(args);
    EXPECT_EQ(result.status, 2) << args.back();
  }
}
