// link encode/decode and session show/export through the real binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli_runner.h"

using nlohmann::json;

// --locks gives one digit per chord, so 100 locks only Am and decodes as true, false, false.
TEST(CliLink, EncodeThenDecodeGivesTheSessionBack) {
  CliResult link =
      runCli({"link", "encode", "--key", "A", "--mood", "Minor", "--bpm", "90", "--arp", "Up",
              "--voicing", "Drop 2", "--locks", "100", "Am", "Dm", "E7"});
  ASSERT_EQ(link.status, 0) << link.err;
  const std::string url = link.out.substr(0, link.out.find('\n'));
  // rfind at position 0 is a prefix test: it returns 0 only when the url starts with that text.
  EXPECT_EQ(url.rfind("https://zandiro.app/#2", 0), 0u) << url;

  CliResult decoded = runCli({"link", "decode", url, "--json"});
  ASSERT_EQ(decoded.status, 0) << decoded.err;
  json session = json::parse(decoded.out);
  EXPECT_EQ(session["mood"], "Minor");
  // Key A is stored as anchor 9, its distance in semitones above C.
  EXPECT_EQ(session["anchor"], 9);
  EXPECT_EQ(session["bpm"], 90);
  EXPECT_EQ(session["locked"], json({true, false, false}));
  EXPECT_EQ(session["arpMode"], "Up");
  EXPECT_EQ(session["voicing"], "Drop 2");
  ASSERT_EQ(session["progression"].size(), 3u);
  // E7 comes back as type 7, with the root held in its own field.
  EXPECT_EQ(session["progression"][2]["type"], "7");
  // The payload alone (after "#") reads the same.
  CliResult payload = runCli({"link", "decode", url.substr(url.find('#') + 1), "--json"});
  EXPECT_EQ(json::parse(payload.out)["progression"].size(), 3u);
}

TEST(CliLink, NotALink) {
  CliResult result = runCli({"link", "decode", "https://example.org/#nothing"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "That doesn't look like a Zandiro link.\n");
  // Two lock digits for a single chord is a usage error, as is link shorten with no argument.
  EXPECT_EQ(runCli({"link", "encode", "--locks", "11", "C"}).status, 2);
  EXPECT_EQ(runCli({"link", "shorten"}).status, 2);
}

TEST(CliSession, ShowsAndExportsTheStoredSession) {
  namespace fs = std::filesystem;
  // XDG_CONFIG_HOME points the CLI at a fresh folder instead of the user's, where it looks for its
  // store file.
  const fs::path config =
      fs::temp_directory_path() / ("zandiro_cli_cfg_" + std::to_string(getpid()));
  fs::create_directories(config / "zandiro");
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);

  CliResult none = runCli({"session", "show"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "No stored session\n");

  const json stored = {{"progression", json::array({{{"root", 0}, {"type", "Major"}}})},
                       {"mood", "Major"}};
  // The store maps brevika-state-v2 to the session serialized as a string, not as nested JSON;
  // show --json must parse that string back to the same object.
  std::ofstream(config / "zandiro" / "store.json")
      << json({{"brevika-state-v2", stored.dump()}}).dump();
  CliResult shown = runCli({"session", "show", "--json"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(json::parse(shown.out), stored);

  const fs::path file = config / "session.json";
  // Export writes the same session object to the named file.
  CliResult exported = runCli({"session", "export", file.string()});
  ASSERT_EQ(exported.status, 0) << exported.err;
  std::ifstream in(file);
  EXPECT_EQ(json::parse(in), stored);
  ::unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(config);
}
