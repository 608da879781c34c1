#include "cli/device_choice.h"

#include <gtest/gtest.h>

#include "cli_runner.h"

namespace zandiro::cli {
namespace {

const std::vector<AudioDeviceChoice> kDevices{
    {"ALSA", "default"},
    {"ALSA", "system"},
    {"JACK", "system"},
    {"JACK", "zandiro_live_recorder"},
};

// --device takes the listed line or the bare name; the line wins over an
// earlier device that merely shares the name, and near misses find nothing.
TEST(DeviceChoice, ListedLineOrBareNameFindsTheDevice) {
  struct Case {
    std::string wanted;
    std::optional<AudioDeviceChoice> found;
  };
  const std::vector<Case> cases{
      {"JACK: system", AudioDeviceChoice{"JACK", "system"}},
      {"system", AudioDeviceChoice{"ALSA", "system"}},
      {"ALSA: system", AudioDeviceChoice{"ALSA", "system"}},
      {"zandiro_live_recorder", AudioDeviceChoice{"JACK", "zandiro_live_recorder"}},
      {"JACK: default", std::nullopt},
      {"jack: system", std::nullopt},
      {"System", std::nullopt},
      {"JACK:system", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(findDevice(kDevices, c.wanted), c.found) << c.wanted;
}

TEST(DeviceChoice, LineIsTypeColonName) {
  EXPECT_EQ(deviceLine({"JACK", "system"}), "JACK: system");
  EXPECT_EQ(findDevice(kDevices, deviceLine(kDevices[3])), kDevices[3]);
}

// A device nobody has is bad input (exit 2) named in one line, its control
// characters escaped, before anything opens or plays.
TEST(PlayDevice, UnknownDeviceIsBadInput) {
  const CliResult result = runCli({"play", "--device", "no such\x1b[2J device", "C", "Am"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "zandiro-cli play: unknown audio device \"no such\\x1b[2J device\" (see zandiro-cli "
            "play --list-devices)\n");
}

TEST(PlayDevice, HelpNamesTheDeviceOptions) {
  const CliResult result = runCli({"--help"});
  EXPECT_NE(result.out.find("[--device NAME]"), std::string::npos);
  EXPECT_NE(result.out.find("play --list-devices"), std::string::npos);
  EXPECT_EQ(result.out.find("ZANDIRO_TEST"), std::string::npos);
}

}  // namespace
}  // namespace zandiro::cli
