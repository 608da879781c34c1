/*
 * Checks that voicing presets turn into indented JSON text and read back in the file's order, and
 * that reading a preset file keeps only entries it can use. readVoicingPresetFile returns the
 * presets it kept together with a problem text. That text stays empty whenever the file parsed,
 * even if nothing in it was kept. A parse failure or an oversized file leaves the presets empty
 * and names the problem.
 */
#include "state/voicing_preset_file.h"

#include <gtest/gtest.h>

#include <string>

#include "state/stored_value_limits.h"

namespace zandiro {
namespace {

TEST(VoicingPresetFileTest, WritesTwoSpaceJsonThatReadsBack) {
  const UserVoicings presets{{"USER 2", {0, 1, 1}}, {"USER 1", {-1, 0}}};
  const std::string text = voicingPresetFileText(presets);
  EXPECT_EQ(text,
            "{\n  \"USER 2\": [\n    0,\n    1,\n    1\n  ],\n  \"USER 1\": [\n    -1,\n    0\n  "
            "]\n}");
  // Reading the written text back closes the round trip: USER 2 stays before USER 1 in both
  // directions, as in the input.
  const PresetFileReading read = readVoicingPresetFile(text);
  ASSERT_EQ(read.presets.size(), 2u);
  EXPECT_EQ(read.presets[0].name, "USER 2") << "the file's order";
  EXPECT_EQ(read.presets[1].offsets, (std::vector<int>{-1, 0}));
  EXPECT_TRUE(read.problem.empty());
}

TEST(VoicingPresetFileTest, TakesOnlyNamedArraysOfNumbers) {
  const PresetFileReading read = readVoicingPresetFile(R"({
    "good": [0, 1.6, -2],
    "text": ["a", 1],
    "nested": [[1]],
    "number": 3,
    "": [1],
    "far": [1e9, -40],
    "empty": []
  })");
  ASSERT_EQ(read.presets.size(), 3u);
  EXPECT_EQ(read.presets[0].name, "good");
  // 1.6 rounds up to 2 instead of being cut to 1.
  EXPECT_EQ(read.presets[0].offsets, (std::vector<int>{0, 2, -2}));
  // 1e9 and -40 are clamped to 10 and -10. The entries holding text, a nested array, a bare number
  // or an empty name are dropped whole, while the empty array is kept.
  EXPECT_EQ(read.presets[1].offsets, (std::vector<int>{10, -10})) << "kept within reach";
  EXPECT_EQ(read.presets[2].name, "empty");
}

TEST(VoicingPresetFileTest, RefusesWhatIsNotAPresetFile) {
  const std::string notUtf8 = "{\"\xff\xfe\": [1]}";
  // Seven bytes of prefix, the padding and three closing bytes come to ten bytes over the limit,
  // the 1,048,586 in the expected message.
  const std::string huge =
      "{\"a\": [" + std::string(mostCarried(Carried::PresetFileBytes), ' ') + "1]}";
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  const std::pair<std::string, std::string> cases[] = {
      {"", "Failed to parse voicings JSON"},
      {"{\"a\": [1,]}", "Failed to parse voicings JSON"},
      {notUtf8, "Failed to parse voicings JSON"},
      {deep, "Failed to parse voicings JSON"},
      {huge, "too many bytes in the preset file: 1,048,586, at most 1,048,576"},
      // Readable, but no preset in it: nothing taken, nothing wrong to name.
      {"[[0, 1]]", ""},
      {"{\"a\": \"b\"}", ""},
  };
  for (const auto& [text, problem] : cases) {
    const PresetFileReading read = readVoicingPresetFile(text);
    EXPECT_TRUE(read.presets.empty()) << text.substr(0, 40);
    EXPECT_EQ(read.problem, problem) << text.substr(0, 40);
  }
}

}  // namespace
}  // namespace zandiro
