// session show/export on stored files that crashed or stalled it: a clear
// message and a failing status, never a dump that recurses or balloons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// levels opening brackets followed by as many closing ones, e.g. 2 gives [[]].
std::string nestedArrays(size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

// A configuration folder of the test's own, in place of the user's.
class CliSessionFiles : public ::testing::Test {
 protected:
  // The path depends only on the process id, so the folder is cleared first in case an earlier
  // test left it behind.
  void SetUp() override {
    fs::remove_all(config);
    fs::create_directories(config / "zandiro");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(config);
  }
  void writeStore(const std::string& bytes) {
    std::ofstream(config / "zandiro" / "store.json", std::ios::binary) << bytes;
  }
  // File names in the store folder, in the order the directory lists them.
  std::vector<std::string> storeFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(config / "zandiro"))
      names.push_back(entry.path().filename().string());
    return names;
  }

  const fs::path config =
      fs::temp_directory_path() / ("zandiro_cli_session_" + std::to_string(::getpid()));
};

TEST_F(CliSessionFiles, ASessionNestedFiftyThousandLevelsDeepIsReportedNotDumped) {
  // The store itself is shallow; only the session string inside is 50,000 levels deep, past the
  // limit of 64 named in the message.
  const std::string session = R"({"progression":)" + nestedArrays(50'000) + "}";
  writeStore(json({{"brevika-state-v2", session}}).dump());
  const std::vector<std::vector<std::string>> commands{
      {"session", "show"},
      {"session", "show", "--json"},
      {"session", "export", (config / "out.json").string()},
  };
  // All three commands fail alike: status 1, nothing on standard output, one line on stderr.
  for (const auto& command : commands) {
    SCOPED_TRACE(command.back());
    const CliResult result = runCli(command);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "zandiro-cli session: the stored session cannot be read: nested deeper than 64 "
              "levels\n");
  }
  // Export stops before creating its output file.
  EXPECT_FALSE(fs::exists(config / "out.json"));
}

TEST_F(CliSessionFiles, AStoreNestedTooDeepIsMovedAsideAndSaidSo) {
  // Here the store file itself is too deep, under a key other than the session's, so it is renamed
  // aside and the session then reads as absent.
  writeStore(R"({"brevika-state-v2":"{}","later":)" + nestedArrays(70'000) + "}");
  const CliResult result = runCli({"session", "show"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("an unreadable store was moved aside to "), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("No stored session\n"), std::string::npos) << result.err;
  // Only the renamed store remains in the folder.
  const std::vector<std::string> names = storeFolder();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].rfind("store.json.unreadable-", 0), 0u) << names[0];
}

}  // namespace
