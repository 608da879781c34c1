// Every value that reaches the workbench from outside, at its worst: one row
// per hostile link, preset file or records text, with what the user is told.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/voicing.h"
#include "state/chord_records_text.h"
#include "state/share_link.h"
#include "state/voicing_preset_file.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

std::string repeated(std::string_view piece, size_t times, std::string_view separator = "") {
  std::string text;
  text.reserve((piece.size() + separator.size()) * times);
  for (size_t k = 0; k < times; ++k) {
    if (k > 0) text += separator;
    text += piece;
  }
  return text;
}

std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The link of the campaign: 120 KB, one chord and 60,000 presets.
std::string sixtyThousandPresetLink() {
  return "https://zandiro.app/#2~M0.100~0.16.4.0.0.8~U" + repeated("0", 60'000, "'");
}

enum class Reader { Link, PresetFile, Records };

struct HostileCase {
  const char* name;
  Reader reader;
  std::function<std::string()> input;
  std::string expected;  // the problem named; empty for "simply nothing read"
};

std::string problemOf(Reader reader, const std::string& text, bool& readSomething) {
  switch (reader) {
    case Reader::Link: {
      const ShareLinkReading reading = readPastedLink(text);
      readSomething = reading.session.has_value();
      return reading.problem;
    }
    case Reader::PresetFile: {
      const PresetFileReading reading = readVoicingPresetFile(text);
      readSomething = !reading.presets.empty();
      return reading.problem;
    }
    case Reader::Records: {
      const ChordRecordsReading reading = readChordRecords(text);
      readSomething = !reading.progression.empty();
      return reading.problem;
    }
  }
  return {};
}

TEST(HostileInput, EachIsRefusedWholeWithItsMessage) {
  const std::string chordItem = "0.16.4.0.0.8";
  const std::vector<HostileCase> cases{
      {"link with 60,000 presets", Reader::Link, sixtyThousandPresetLink,
       "too many voicing presets: 60,000, at most 256"},
      {"link with 257 presets", Reader::Link,
       [] { return "#2~M0.100~0.16.4.0.0.8~U" + repeated("0!1", 257, "'"); },
       "too many voicing presets: 257, at most 256"},
      {"link with 100,001 chords", Reader::Link,
       [&] { return "#2~M0.100~" + repeated(chordItem, 100'001, "_"); },
       "too many chords: 100,001, at most 100,000"},
      {"link of 9 MiB", Reader::Link,
       [&] { return "#2~M0.100~0.16.4.0.0.8~" + std::string(9u << 20, 'X'); },
       "too many characters in the link: 9,437,206, at most 8,388,608"},
      {"link nested in brackets", Reader::Link, [] { return "#" + nested(70'000); }, ""},
      {"preset file with 60,000 presets", Reader::PresetFile,
       [] {
         std::string text = "{";
         for (int k = 0; k < 60'000; ++k)
           text += (k ? ",\"P" : "\"P") + std::to_string(k) + "\":[0]";
         return text + "}";
       },
       "too many voicing presets: 60,000, at most 256"},
      {"preset file 70,000 levels deep", Reader::PresetFile,
       [] { return "{\"a\":" + nested(70'000) + "}"; }, "Failed to parse voicings JSON"},
      {"preset file over 1 MiB", Reader::PresetFile,
       [] { return "{\"a\":[" + repeated("0", 600'000, ",") + "]}"; },
       "too many bytes in the preset file: 1,200,007, at most 1,048,576"},
      {"preset file with a wide ignored object", Reader::PresetFile,
       [] {
         std::string text = "{\"x\":{";
         for (int k = 0; k < 5'000; ++k) text += (k ? ",\"" : "\"") + std::to_string(k) + "\":0";
         return text + "}}";
       },
       "Failed to parse voicings JSON"},
      {"preset file that is no JSON", Reader::PresetFile, [] { return std::string("{\"a\":[1,"); },
       "Failed to parse voicings JSON"},
      {"records 50,000 levels deep", Reader::Records, [] { return nested(50'000); },
       "--records is not readable JSON"},
      {"records of 100,001 chords", Reader::Records,
       [] { return "[" + repeated(R"({"root":0,"type":"Major"})", 100'001, ",") + "]"; },
       "too many chords: 100,001, at most 100,000"},
      {"records with a record of 10,000 members", Reader::Records,
       [] {
         std::string text = "[{";
         for (int k = 0; k < 10'000; ++k) text += (k ? ",\"m" : "\"m") + std::to_string(k) + "\":0";
         return text + "}]";
       },
       "--records is not readable JSON"},
      {"records that are an object", Reader::Records,
       [] { return std::string(R"({"root":0,"type":"Major"})"); },
       "--records must be a JSON array of chord records"},
  };
  for (const HostileCase& test : cases) {
    bool readSomething = true;
    EXPECT_EQ(problemOf(test.reader, test.input(), readSomething), test.expected) << test.name;
    EXPECT_FALSE(readSomething) << test.name;
  }
}

TEST(HostileInput, EveryFigureAtItsLimitIsStillTaken) {
  const ShareLinkReading link = readShareLink("2~M0.100~" + repeated("0.16.4.0.0.8", 100'000, "_") +
                                              "~U" + repeated("0!1", 256, "'"));
  ASSERT_TRUE(link.session) << link.problem;
  EXPECT_EQ(link.session->progression.size(), 100'000u);
  EXPECT_EQ(link.session->presets->size(), 256u);

  std::string file = "{";
  for (int k = 0; k < 256; ++k) file += (k ? ",\"P" : "\"P") + std::to_string(k) + "\":[0,1]";
  EXPECT_EQ(readVoicingPresetFile(file + "}").presets.size(), 256u);

  const ChordRecordsReading records =
      readChordRecords("[" + repeated(R"({"root":0,"type":"Major"})", 100'000, ",") + "]");
  EXPECT_EQ(records.progression.size(), 100'000u) << records.problem;
}

TEST(HostileInput, AStoreImportOverThePresetLimitStoresNothingAndSaysSo) {
  Store store{store_test::fakeServices()};
  std::vector<VoicingPreset> presets;
  for (int k = 0; k < 300; ++k) presets.push_back({"P" + std::to_string(k), {0}});
  store.importVoicings(presets);
  EXPECT_EQ(store.statusText(), "Error: too many voicing presets: 300, at most 256");
  EXPECT_TRUE(store.state().userVoicings.empty());
}

TEST(VoicingPresetFile, TakesOnlyNumberArraysLastValueWinning) {
  const PresetFileReading reading = readVoicingPresetFile(
      R"({"Wide":[-1,0,1],"Text":"no","Mixed":[0,"1"],"Wide":[2],"Far":[99,-2.6],"Empty":[]})");
  ASSERT_EQ(reading.presets.size(), 3u);
  EXPECT_EQ(reading.presets[0].name, "Wide");
  EXPECT_EQ(reading.presets[0].offsets, (std::vector<int>{2}));
  EXPECT_EQ(reading.presets[1].name, "Far");
  EXPECT_EQ(reading.presets[1].offsets, (std::vector<int>{10, -3}));  // limited, rounded
  EXPECT_EQ(reading.presets[2].name, "Empty");
  EXPECT_TRUE(reading.problem.empty());

  for (const char* notAnObject : {"[]", "[[0,1]]", "3", "\"x\"", "{}"}) {
    const PresetFileReading none = readVoicingPresetFile(notAnObject);
    EXPECT_TRUE(none.presets.empty()) << notAnObject;
    EXPECT_TRUE(none.problem.empty()) << notAnObject;
  }
}

TEST(VoicingPresetFile, WhatIsWrittenReadsBackInOrder) {
  const UserVoicings presets{{"Zed", {0, 1}}, {"Alpha", {-1, 0, 2}}};
  const std::string text = voicingPresetFileText(presets);
  EXPECT_NE(text.find("\n  \"Zed\""), std::string::npos) << text;  // two-space indent
  const PresetFileReading reading = readVoicingPresetFile(text);
  ASSERT_EQ(reading.presets.size(), 2u);
  EXPECT_EQ(reading.presets[0].name, "Zed");
  EXPECT_EQ(reading.presets[1].offsets, presets.presets()[1].offsets);
}

TEST(ChordRecordsText, RepairsWhatItCanAndListsWhatItDropped) {
  const ChordRecordsReading reading =
      readChordRecords(R"([{"root":0,"type":"Major"},{"type":"Major"},{"root":9,"type":"Minor"}])");
  ASSERT_EQ(reading.progression.size(), 2u);
  EXPECT_EQ(reading.progression[1].root, 9);
  EXPECT_EQ(reading.droppedRecords, (std::vector<size_t>{2}));
  EXPECT_TRUE(reading.problem.empty());
}

}  // namespace
}  // namespace zandiro
