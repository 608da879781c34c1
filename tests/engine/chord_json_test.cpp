/*
 * Checks the chord record's JSON writer and reader. chordToJson writes the core fields even at
 * their defaults and adds optional ones only when set. normalizeChord turns away anything without
 * a readable root and a known type, and otherwise repairs each field: root wrapped into 0–11,
 * octave clamped to 0–8, inversion wrapped by the chord's interval count, length clamped to 1–16,
 * invalid optional fields dropped, and a missing, empty or non-text id replaced. Two helpers build
 * a valid C major record with one field swapped and fail the test when normalizing yields nothing.
 */
#include "engine/chord_json.h"

#include <gtest/gtest.h>

namespace zandiro {
namespace {
using Notes = std::vector<int>;

// A valid stored C major triad with one field replaced.
Json storedWith(const char* field, Json value) {
  Json stored = {{"id", "c1_1"}, {"root", 0}, {"type", "Major"}};
  stored[field] = std::move(value);
  return stored;
}

// On rejection it records a failure and returns a default Chord, so the caller's remaining checks
// still run.
Chord normalized(const Json& stored) {
  std::optional<Chord> c = normalizeChord(stored);
  EXPECT_TRUE(c.has_value()) << stored.dump();
  return c.value_or(Chord{});
}

TEST(ChordJson, WritesTheRecordFieldsAndOmitsAbsentOnes) {
  Chord c;
  c.id = "c1_1";
  c.root = 7;
  c.type = "7";
  const Json plain = chordToJson(c);
  EXPECT_EQ(plain, (Json{{"id", "c1_1"},
                         {"root", 7},
                         {"type", "7"},
                         {"octave", 4},
                         {"inversion", 0},
                         {"voicing", "Close"},
                         {"durationBeats", 4}}));

  // An empty list is still written, as []: a held empty list differs from no list.
  c.customNotes = Notes{};
  c.addedIntervals = Notes{14, 2};
  c.stretch = 1.5;
  c.isCustomVoicing = true;
  c.originalType = "Minor";
  c.intendedComplexity = "Sevenths";
  c.intendedType = "maj7";
  const Json full = chordToJson(c);
  EXPECT_EQ(full["customNotes"], Json::array());
  EXPECT_EQ(full["addedIntervals"], (Json{14, 2}));
  EXPECT_EQ(full["stretch"], 1.5);
  EXPECT_EQ(full["isCustomVoicing"], true);
  EXPECT_EQ(full["originalType"], "Minor");
  EXPECT_EQ(full["intendedComplexity"], "Sevenths");
  EXPECT_EQ(full["intendedType"], "maj7");
  EXPECT_EQ(full.size(), 14u);
}

TEST(ChordJson, RoundTripKeepsTheRecordAndItsId) {
  Chord c;
  c.id = "cabc_3";
  c.root = 9;
  c.type = "m7";
  c.octave = 3;
  c.inversion = 2;
  c.voicing = "USER 1";
  c.durationBeats = 6;
  c.customNotes = Notes{45, 52, 60};
  c.addedIntervals = Notes{};
  c.stretch = 1.25;
  c.isCustomVoicing = true;
  c.originalType = "Major";
  const Chord back = normalized(chordToJson(c));
  EXPECT_TRUE(sameChord(back, c));
  EXPECT_EQ(back.id, c.id);
}

TEST(ChordJson, RepairsTheWorkedExample) {
  // Root 14 wraps to 2, octave 11 clamps to 8, inversion 5 wraps to 5 mod 3 = 2 on a triad;
  // voicing, length and id take Close, 4 beats and a generated id.
  const Chord c = normalized({{"root", 14}, {"type", "Major"}, {"octave", 11}, {"inversion", 5}});
  EXPECT_EQ(c.root, 2);
  EXPECT_EQ(c.octave, 8);
  EXPECT_EQ(c.inversion, 2);
  EXPECT_EQ(c.voicing, "Close");
  EXPECT_EQ(c.durationBeats, 4);
  EXPECT_FALSE(c.id.empty());
}

TEST(ChordJson, RejectsWhatCannotBeAChord) {
  // Non-objects, a missing field, a type given as a symbol, a number or in lower case, and roots
  // that are null, non-numeric, a boolean or an array.
  const std::vector<Json> rejected{
      nullptr,
      true,
      42,
      "Cmaj7",
      Json::array({0, "Major"}),
      Json::binary({1, 2, 3}),
      Json::object(),
      {{"root", 0}},
      {{"root", 0}, {"type", "Cmaj7"}},
      {{"root", 0}, {"type", 16}},
      {{"type", "Major"}},
      {{"root", nullptr}, {"type", "Major"}},
      {{"root", "C"}, {"type", "Major"}},
      {{"root", ""}, {"type", "Major"}},
      {{"root", true}, {"type", "Major"}},
      {{"root", Json::array({0})}, {"type", "Major"}},
      {{"root", "Infinity"}, {"type", "Major"}},
      {{"root", 0}, {"type", "major"}},
  };
  for (const Json& value : rejected) {
    EXPECT_NO_THROW(EXPECT_FALSE(normalizeChord(value).has_value()) << value.dump());
  }
}

TEST(ChordJson, ReadsRootsAsNumbersOrNumericTexts) {
  // Roots are read from numbers or trimmed numeric text, rounded half up and wrapped into 0–11:
  // 2.5 gives 3, −2.5 gives −2 and so 10, −1 gives 11, 24 gives 0.
  const std::vector<std::pair<Json, int>> cases{
      {7, 7}, {"7", 7}, {" 7 ", 7}, {"+7", 7}, {"1e1", 10}, {-1, 11}, {2.5, 3}, {-2.5, 10}, {24, 0},
  };
  for (const auto& [root, expected] : cases)
    EXPECT_EQ(normalized(storedWith("root", root)).root, expected) << root.dump();
  for (double huge : {1e300, -1e300}) {
    const int root = normalized(storedWith("root", huge)).root;
    EXPECT_TRUE(root >= 0 && root < 12) << root;
  }
}

TEST(ChordJson, RepairsLengths) {
  // Lengths round, then clamp to 1–16: 0 gives 1, 3.6 gives 4, 40 gives 16; numeric text is read,
  // while other text, booleans and null take the default 4.
  const std::vector<std::pair<Json, int>> cases{
      {0, 1}, {3.6, 4}, {40, 16}, {"8", 8}, {"abc", 4}, {true, 4}, {nullptr, 4}, {-1e300, 1},
  };
  for (const auto& [beats, expected] : cases)
    EXPECT_EQ(normalized(storedWith("durationBeats", beats)).durationBeats, expected)
        << beats.dump();
  EXPECT_EQ(normalized({{"root", 0}, {"type", "Major"}}).durationBeats, 4);
}

TEST(ChordJson, RepairsOctavesAndInversions) {
  // Octaves round half up and clamp to 0–8, but unlike roots and lengths, numeric text such as "5"
  // is not read and gives the default 4.
  const std::vector<std::pair<Json, int>> octaves{
      {4.5, 5}, {-3, 0}, {1e300, 8}, {"5", 4}, {nullptr, 4}, {Json::object(), 4},
  };
  for (const auto& [octave, expected] : octaves)
    EXPECT_EQ(normalized(storedWith("octave", octave)).octave, expected) << octave.dump();

  // A triad has three intervals: −1 wraps to 2, 4 to 1, 1.5 rounds to 2; text and booleans give 0.
  const std::vector<std::pair<Json, int>> inversions{
      {-1, 2}, {4, 1}, {1.5, 2}, {"1", 0}, {false, 0},
  };
  for (const auto& [inversion, expected] : inversions)
    EXPECT_EQ(normalized(storedWith("inversion", inversion)).inversion, expected)
        << inversion.dump();

  // A Rest counts as one interval, so every inversion wraps to 0.
  Json rest = storedWith("inversion", 3);
  rest["type"] = "Rest";
  EXPECT_EQ(normalized(rest).inversion, 0);
}

TEST(ChordJson, RepairsVoicingAndOwnVoicingFlag) {
  // Any non-empty text is kept as the voicing name; empty text or a number gives Close.
  EXPECT_EQ(normalized(storedWith("voicing", "USER 3")).voicing, "USER 3");
  EXPECT_EQ(normalized(storedWith("voicing", "")).voicing, "Close");
  EXPECT_EQ(normalized(storedWith("voicing", 2)).voicing, "Close");

  EXPECT_TRUE(normalized(storedWith("isCustomVoicing", true)).isCustomVoicing);
  for (const Json& notTrue : {Json(false), Json("true"), Json(1), Json(nullptr)})
    EXPECT_FALSE(normalized(storedWith("isCustomVoicing", notTrue)).isCustomVoicing)
        << notTrue.dump();
}

TEST(ChordJson, ReadsNoteListsAsRoundedNumbers) {
  // Numbers and numeric text are kept, rounded half up (67.5 to 68, −2.5 to −2) and not wrapped;
  // null, other text, true and 1e308 are dropped, leaving four notes.
  const Chord c =
      normalized(storedWith("customNotes", {60, "64", nullptr, 67.5, "x", 1e308, -2.5, true}));
  EXPECT_EQ(c.customNotes, (Notes{60, 64, 68, -2}));

  EXPECT_EQ(normalized(storedWith("addedIntervals", Json::array())).addedIntervals, Notes{});
  // A non-array value gives no list at all, while an empty array gives an empty one.
  EXPECT_FALSE(normalized(storedWith("addedIntervals", "14")).addedIntervals.has_value());
  EXPECT_FALSE(normalized(storedWith("customNotes", nullptr)).customNotes.has_value());
  EXPECT_FALSE(normalized({{"root", 0}, {"type", "Major"}}).customNotes.has_value());
}

TEST(ChordJson, KeepsOnlyValidOptionalFields) {
  // min7 is accepted and stored as m7, while the numeric id, the unknown originalType, stretch as
  // text and both intended fields are dropped.
  Json stored = {{"id", 12},
                 {"root", 0},
                 {"type", "min7"},
                 {"originalType", "Foo"},
                 {"stretch", "1.5"},
                 {"intendedType", "Major"},
                 {"intendedComplexity", "Triads"},
                 {"somethingElse", 1}};
  const Chord dropped = normalized(stored);
  EXPECT_EQ(dropped.type, "m7");
  // A non-text id is replaced by a generated one, not converted.
  EXPECT_NE(dropped.id, "12");
  EXPECT_FALSE(dropped.id.empty());
  EXPECT_FALSE(dropped.originalType.has_value());
  EXPECT_FALSE(dropped.stretch.has_value());
  EXPECT_FALSE(dropped.intendedType.has_value());
  EXPECT_FALSE(dropped.intendedComplexity.has_value());

  // Rest passes as originalType and a number as stretch; an empty id is replaced like a missing
  // one.
  stored["originalType"] = "Rest";
  stored["stretch"] = 7;
  stored["id"] = "";
  const Chord kept = normalized(stored);
  EXPECT_EQ(kept.originalType, "Rest");
  EXPECT_EQ(kept.stretch, 7.0);
  EXPECT_FALSE(kept.id.empty());
}

TEST(ChordJson, FitsTheRepairedChordOntoTheKeyboard) {
  // B maj13 at octave 8 is brought down to 7 to fit; with custom notes, the octave is left as
  // given.
  EXPECT_EQ(normalized({{"root", 11}, {"type", "maj13"}, {"octave", 8}}).octave, 7);
  const Chord custom =
      normalized({{"root", 11}, {"type", "maj13"}, {"octave", 8}, {"customNotes", {130}}});
  EXPECT_EQ(custom.octave, 8);
}

TEST(ChordJson, GarbageInEveryFieldNeverThrows) {
  // Every optional field gets the same junk at once, "9e999" being numeric text beyond any double;
  // with root and type valid, a chord must still come back with its ranges kept.
  const std::vector<Json> garbage{nullptr,
                                  true,
                                  -1e308,
                                  "",
                                  "9e999",
                                  Json::array({Json::object()}),
                                  Json::object({{"a", 1}}),
                                  Json::binary({0})};
  const char* fields[] = {"id",
                          "octave",
                          "inversion",
                          "voicing",
                          "durationBeats",
                          "customNotes",
                          "addedIntervals",
                          "stretch",
                          "isCustomVoicing",
                          "originalType",
                          "intendedComplexity",
                          "intendedType"};
  for (const Json& junk : garbage) {
    Json stored = {{"root", 0}, {"type", "Major"}};
    for (const char* field : fields) stored[field] = junk;
    std::optional<Chord> c;
    EXPECT_NO_THROW(c = normalizeChord(stored)) << junk.dump();
    ASSERT_TRUE(c.has_value());
    EXPECT_TRUE(c->octave >= 0 && c->octave <= 8);
    EXPECT_TRUE(c->inversion >= 0 && c->inversion < 3);
    EXPECT_TRUE(c->durationBeats >= 1 && c->durationBeats <= 16);
  }
}

}  // namespace
}  // namespace zandiro
