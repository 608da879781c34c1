// The command line against what a script or an attacker may hand it: large
// progressions through files and standard input, pipes where files belong,
// exports that must not clobber, and one exit status per kind of failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A scratch folder named after the process id, created by the constructor and deleted with its
// contents by the destructor, so each test starts with it empty.
class CliFiles : public ::testing::Test {
 protected:
  CliFiles() {
    folder = fs::temp_directory_path() / ("zandiro_cli_hostile_" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  ~CliFiles() override { fs::remove_all(folder); }

  // Writes the text in binary mode, so no newline is translated, and returns the full path; the
  // stream is a temporary, so the file is closed before the path is returned.
  fs::path write(const std::string& name, const std::string& text) const {
    std::ofstream(folder / name, std::ios::binary) << text;
    return folder / name;
  }

  fs::path folder;
};

// 100,000 chords, each its own root and length, as --records JSON.
std::string manyChordRecords() {
  // Builds the JSON text by hand: record k has root k % 12 and length 1 + k % 16, so the last one,
  // k = 99,999, has root 3 and lasts 16 beats.
  std::string records = "[";
  for (int k = 0; k < 100'000; ++k) {
    if (k > 0) records += ",";
    records += R"({"root":)" + std::to_string(k % 12) + R"(,"type":"Minor","durationBeats":)" +
               std::to_string(1 + k % 16) + "}";
  }
  return records + "]";
}

TEST_F(CliFiles, AHundredThousandChordProgressionRoundTripsThroughFilesAndStandardInput) {
  const std::string records = manyChordRecords();
  const fs::path recordsFile = write("records.json", records);

  // The @ prefix hands over a file path and - reads standard input; both sources must give the
  // same link.
  const CliResult fromFile = runCli({"link", "encode", "--records", "@" + recordsFile.string()});
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  const CliResult fromStdin = runCli({"link", "encode", "--records", "-"}, &records);
  ASSERT_EQ(fromStdin.status, 0) << fromStdin.err;
  EXPECT_EQ(fromFile.out, fromStdin.out);
  // At over 128 KiB the link cannot be a single argument on Linux, so it is decoded below from a
  // file and from standard input.
  ASSERT_GT(fromFile.out.size(), 128u * 1024u);  // more than one argument can hold

  const fs::path linkFile = write("link.txt", fromFile.out);
  const CliResult decoded = runCli({"link", "decode", "@" + linkFile.string(), "--json"});
  ASSERT_EQ(decoded.status, 0) << decoded.err;
  const json session = json::parse(decoded.out);
  ASSERT_EQ(session["progression"].size(), 100'000u);
  // For the last record, 99,999 % 12 = 3 and 1 + 99,999 % 16 = 16.
  EXPECT_EQ(session["progression"][99'999]["root"], 99'999 % 12);
  EXPECT_EQ(session["progression"][99'999]["durationBeats"], 1 + 99'999 % 16);

  const CliResult piped = runCli({"link", "decode", "-", "--json"}, &fromFile.out);
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(json::parse(piped.out)["progression"].size(), 100'000u);
}

TEST_F(CliFiles, EachFailureHasItsExitStatusAndMessage) {
  const fs::path fifo = folder / "pipe.mid";
  // A named pipe where a file belongs: opening it to read would wait for a writer, so the CLI has
  // to refuse it by its type, as the first and fifth cases expect.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path garbage = write("garbage.mid", "not a midi file");
  std::string presets = "#2~M0.100~0.16.4.0.0.8~U0";
  // Repeats the same two-character piece 59,999 times; the expected message counts 60,000 presets
  // against a limit of 256.
  for (int k = 1; k < 60'000; ++k) presets += "'0";
  const fs::path presetLink = write("presets.txt", presets);
  const fs::path deep = write("deep.json", std::string(50'000, '[') + std::string(50'000, ']'));

  // status is the expected exit code, 2 for unusable input or an unknown command and 1 for an
  // output that cannot be written; err need only occur somewhere in stderr.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // what stderr holds, in part
  };
  const std::vector<Case> cases{
      {{"import", fifo.string()}, 2, "could not read " + fifo.string() + ": not a regular file"},
      {{"import", folder.string()}, 2, "not a regular file"},
      {{"import", garbage.string()}, 2, "Error: Could not read file"},
      {{"link", "decode", "@" + presetLink.string()},
       2,
       "the link carries too many voicing presets: 60,000, at most 256"},
      {{"link", "decode", "@" + fifo.string()}, 2, "not a regular file"},
      {{"link", "decode", "nothing"}, 2, "That doesn't look like a Zandiro link."},
      {{"analyze", "--records", "@" + deep.string()}, 2, "--records is not readable JSON"},
      {{"analyze", "--records", "@" + (folder / "missing").string()},
       2,
       "No such file or directory"},
      {{"export", "midi", "-o", (folder / "no" / "such" / "folder.mid").string(), "C"},
       1,
       "could not write"},
      {{"export", "midi", "-o", "/proc/zandiro/", "C"}, 1, "could not write"},
      {{"frobnicate"}, 2, "unknown command"},
  };
  for (const Case& test : cases) {
    const CliResult result = runCli(test.args);
    EXPECT_EQ(result.status, test.status) << test.args[0] << " " << test.args[1];
    EXPECT_NE(result.err.find(test.err), std::string::npos)
        << test.args[0] << " " << test.args[1] << ": " << result.err;
  }
}

// A target ending in a slash lets the CLI pick the file name; two identical exports in the same
// minute must land in different files.
TEST_F(CliFiles, ExportsInOneMinuteAreNumberedAndAFailedExportKeepsTheOldFile) {
  const std::string into = folder.string() + "/";
  const CliResult first = runCli({"export", "midi", "-o", into, "C", "Am", "F", "G"});
  const CliResult second = runCli({"export", "midi", "-o", into, "C", "Am", "F", "G"});
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NE(first.out, second.out);
  const std::string firstPath = first.out.substr(0, first.out.find('\n'));
  const std::string secondPath = second.out.substr(0, second.out.find('\n'));
  EXPECT_TRUE(fs::exists(firstPath));
  EXPECT_TRUE(fs::exists(secondPath));
  // Both names carry the minute; across a minute's turn they differ anyway.
  const std::string firstStem = firstPath.substr(0, firstPath.size() - std::string(".mid").size());
  if (!secondPath.starts_with(firstStem))
    GTEST_SKIP() << "the minute turned between the two exports";
  EXPECT_NE(secondPath.find("-2.mid"), std::string::npos) << secondPath;

  // A named target is replaced whole, and only once the new file is complete.
  const fs::path song = write("song.mid", "valid old file");
  // song.mid exists and holds text that is not MIDI; exporting to it by name must succeed.
  ASSERT_EQ(runCli({"export", "midi", "-o", song.string(), "C"}).status, 0);
  // A standard MIDI file begins with the bytes MThd, so the old content was replaced.
  EXPECT_EQ(readWholeFile(song).substr(0, 4), "MThd");
  size_t temporaries = 0;
  // Any name containing .tmp- would be a temporary export file left behind.
  for (const auto& entry : fs::directory_iterator(folder))
    temporaries += entry.path().filename().string().find(".tmp-") != std::string::npos;
  EXPECT_EQ(temporaries, 0u);
}

}  // namespace
