/*
 * Checks the share-link format by building links and decoding them back. A payload has
 * '~'-separated fields: a version, a header of mood, key root and tempo, '_'-separated chord items
 * of '.'-separated numbers with lettered tails, and from version 2 on, '*'-separated extras for
 * locks, arpeggiator, global voicing and user presets. The tests cover the exact text produced,
 * lenient reading of hand-made or damaged items, what counts as no link at all, percent-escaped
 * payloads, loading a decoded link into a Store with its history and preset renaming, and a seeded
 * round trip of random sessions.
 */
#include "state/share_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/generator.h"
#include "engine/random.h"
#include "engine/voicing.h"
#include "model/pitch.h"
#include "state/share_link_chord.h"
#include "store_test_support.h"
#include "theory/quality_table.h"

namespace zandiro {
namespace {

using namespace store_test;

// Version 2, major mood with root 0 at 100 bpm, then four chord items, each read as root, quality
// code, octave, inversion, voicing index and duration in half beats, so 8 means four beats.
constexpr const char* kExamplePayload =
    "2~M0.100~0.16.4.0.0.8_9.17.4.0.0.8_5.16.4.0.0.8_7.16.4.0.0.8";

Progression exampleChords() {
  return {chordOf("c", 0, "Major"), chordOf("am", 9, "Minor"), chordOf("f", 5, "Major"),
          chordOf("g", 7, "Major")};
}

// Every call uses major mode, root 0 and 100 bpm, and by default has no locks, the arpeggiator
// off, the Close voicing and no presets, which is a session carrying no extras.
std::string linkOf(const Progression& chords, const std::vector<bool>& locked = {},
                   ArpMode arpMode = ArpMode::Off, std::string_view voicing = "Close",
                   const std::vector<Store::VoicingPreset>& presets = {}) {
  return buildShareLink(chords, Mode::Major, 0, 100, locked, arpMode, voicing, presets);
}

// The payload part of a link: its fields after the page address.
std::string payloadOf(const std::string& link) { return link.substr(link.find('#') + 1); }

// The extras are the fourth '~' field, so a link with three fields yields an empty list rather
// than an out-of-range read.
std::vector<std::string> extrasOf(const std::string& link) {
  const std::vector<std::string_view> fields = splitAt(payloadOf(link), '~');
  if (fields.size() < 4) return {};
  std::vector<std::string> items;
  for (std::string_view item : splitAt(fields[3], '*')) items.emplace_back(item);
  return items;
}

class ShareLinkTest : public ::testing::Test {};

TEST_F(ShareLinkTest, TheExamplePayloadReadsAndWritesBothWays) {
  const std::optional<SharedSession> link = decodeShareLink(kExamplePayload);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->mood, Mode::Major);
  EXPECT_EQ(link->anchor, 0);
  EXPECT_EQ(link->bpm, 100);
  // The example has no fourth field, so every optional part of the session comes back empty.
  EXPECT_FALSE(link->locks || link->arpMode || link->voicing || link->presets);

  const Progression expected = exampleChords();
  ASSERT_EQ(link->progression.size(), expected.size());
  std::set<std::string> ids;
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_TRUE(sameChord(link->progression[k], expected[k])) << k;
    ids.insert(link->progression[k].id);
  }
  // Decoding gives each chord a fresh id of its own, so distinct ids show none is reused.
  EXPECT_EQ(ids.size(), expected.size()) << "every chord gets a fresh id of its own";

  // Encoding the decoded chords gives back the same payload behind the default page address.
  EXPECT_EQ(linkOf(link->progression), std::string("https://zandiro.app/#") + kExamplePayload);
}

TEST_F(ShareLinkTest, ThePageAddressIsASetting) {
  // The tempo is rounded into the header, so 92.5 becomes 93, and minor mood is written "m".
  EXPECT_EQ(buildShareLink(exampleChords(), Mode::Minor, 9, 92.5, {}, ArpMode::Off, "Close", {},
                           "http://localhost:8080/workbench"),
            "http://localhost:8080/workbench#2~m9.93~0.16.4.0.0.8_9.17.4.0.0.8_5.16.4.0.0.8_"
            "7.16.4.0.0.8");
}

TEST_F(ShareLinkTest, ChordItemsCarryTheirTails) {
  // Starts each case from a four-beat C major chord with default fields, so only the changed field
  // shows in the item.
  const auto with = [](auto change) {
    Chord chord = chordOf("x", 0, "Major");
    change(chord);
    return chord;
  };
  struct Case {
    const char* name;
    Chord chord;
    const char* item;
  };
  // Duration is written in half beats, so three beats becomes 6; stretch is written in percent, so
  // 1.25 becomes s125; and a stretch of exactly 1 or an empty note list writes no tail.
  const std::vector<Case> cases{
      {"three beats", with([](Chord& c) { c.durationBeats = 3; }), "0.16.4.0.0.6"},
      {"stretch", with([](Chord& c) { c.stretch = 1.25; }), "0.16.4.0.0.8.s125"},
      {"stretch of one", with([](Chord& c) { c.stretch = 1.0; }), "0.16.4.0.0.8"},
      {"custom notes", with([](Chord& c) {
         c.customNotes = std::vector<int>{60, 64, 67};
       }),
       "0.16.4.0.0.8.n60!64!67"},
      {"no custom notes", with([](Chord& c) { c.customNotes = std::vector<int>{}; }),
       "0.16.4.0.0.8"},
      {"added intervals", with([](Chord& c) {
         c.addedIntervals = std::vector<int>{14, -12};
       }),
       "0.16.4.0.0.8.a14!-12"},
      {"card voicing", with([](Chord& c) { c.isCustomVoicing = true; }), "0.16.4.0.0.8.c1"},
      {"all tails in order", with([](Chord& c) {
         c.isCustomVoicing = true;
         c.stretch = 0.5;
         c.addedIntervals = std::vector<int>{2};
         c.customNotes = std::vector<int>{48};
         c.voicing = "Just Bass";
         c.inversion = 2;
         c.octave = 3;
       }),
       "0.16.3.2.8.8.n48.a2.s50.c1"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(encodeChordItem(test.chord, {}), test.item);
    const std::optional<Chord> back = decodeChordItem(test.item, {});
    ASSERT_TRUE(back);
    Chord expected = test.chord;
    // A stretch of 1 and an empty note list come back unset, so the expected chord is normalised
    // the same way before comparing.
    if (expected.stretch == 1.0) expected.stretch.reset();
    if (expected.customNotes && expected.customNotes->empty()) expected.customNotes.reset();
    EXPECT_TRUE(sameChord(*back, expected));
  }
}

TEST_F(ShareLinkTest, HandMadeItemsAreReadAsFarAsTheyMakeSense) {
  struct Case {
    const char* item;
    std::optional<Chord> chord;
  };
  // The defaults of chordOf are what lenient decoding falls back to, so several damaged items must
  // equal this plain chord.
  Chord fourBeats = chordOf("", 0, "Major");
  Chord tails = chordOf("", 2, "Minor");
  tails.customNotes = std::vector<int>{50, 62};
  tails.stretch = 1.5;
  const std::vector<Case> cases{
      {"0.16.4.0.0.7", fourBeats},          // 3.5 beats
      {"0.999.4.0.0.8", fourBeats},         // no such quality
      {"0.16.5.x.0.8", std::nullopt},       // the inversion is no number
      {"0.16.4.0", std::nullopt},           // too short
      {"0.16.4.0.x.8", fourBeats},          // a voicing that is no number is "Close"
      {"0.16.4.0.42.8", fourBeats},         // so is one out of range
      {"0.16.4.0.0.8.q7.n.c0", fourBeats},  // unknown, empty and unset tails
      {"2.17.4.0.0.8.nx!50!!62.s150", tails},
      {"14.16.11.3.0.40",
       [] {
         // Root 14 wraps to 2, octave and length are limited to 8 and 16 beats, and the result is
         // fitted like any workbench chord.
         Chord c = chordOf("", 2, "Major");
         c.octave = 8;
         c.durationBeats = 16;
         return fitOctaveRange(c);
       }()},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.item);
    const std::optional<Chord> chord = decodeChordItem(test.item, {});
    // Checked with ASSERT first, so an item that should be rejected never reaches the comparison
    // of chords.
    ASSERT_EQ(chord.has_value(), test.chord.has_value());
    if (chord) {
      EXPECT_TRUE(sameChord(*chord, *test.chord)) << encodeChordItem(*chord, {});
    }
  }
}

TEST_F(ShareLinkTest, QualitiesAreCodedByTheirPlaceInTheTable) {
  // The code is the quality's index in the quality table, so reordering that table would change
  // every link.
  const std::vector<std::pair<const char*, const char*>> codes{
      {"Major", "16"}, {"Minor", "17"}, {"7", "3"}, {"Rest", "5"}, {"4", "0"}};
  for (const auto& [type, code] : codes) {
    SCOPED_TRACE(type);
    const std::string item = encodeChordItem(chordOf("x", 0, type), {});
    EXPECT_EQ(splitAt(item, '.')[1], code);
    EXPECT_EQ(decodeChordItem(item, {})->type, type);
  }
}

TEST_F(ShareLinkTest, ExtraItemsAreWrittenOnlyWhenTheyCarrySomething) {
  Progression chords = exampleChords();
  // Presets are numbered after the built-in voicing styles, so "Wide" is voicing 9 and "Low" is
  // voicing 10.
  const std::vector<Store::VoicingPreset> presets{{"Wide", {0, 1, 2}}, {"Low", {-1, 0}}};
  chords[2].voicing = "Low";

  EXPECT_EQ(extrasOf(linkOf(chords)), std::vector<std::string>{})
      << "no locks, arpeggiator off, Close, no presets";
  // One digit per chord, 1 for locked; the arpeggiator, voicing and presets are given by number,
  // and presets are joined by an apostrophe with their offsets joined by '!'.
  EXPECT_EQ(extrasOf(linkOf(chords, {true, false, true, false})),
            std::vector<std::string>{"L1010"});
  EXPECT_EQ(extrasOf(linkOf(chords, {}, ArpMode::Up)), std::vector<std::string>{"A1"});
  EXPECT_EQ(extrasOf(linkOf(chords, {}, ArpMode::Off, "Drop 2")), std::vector<std::string>{"V1"});
  EXPECT_EQ(extrasOf(linkOf(chords, {true}, ArpMode::Stack, "Wide", presets)),
            (std::vector<std::string>{"L1000", "A4", "V9", "U0!1!2'-1!0"}));
  // The third chord uses the second preset, so its voicing field is 10.
  EXPECT_EQ(splitAt(splitAt(payloadOf(linkOf(chords, {}, ArpMode::Off, "Close", presets)), '~')[2],
                    '_')[2],
            "5.16.4.0.10.8")
      << "the second preset is voicing 10";
}

// Preset names are not carried; the decoder names each preset "USER n" by its place, and voicings
// that referred to it follow the new name.
TEST_F(ShareLinkTest, PresetsArriveNumberedByTheirPlace) {
  Progression chords = exampleChords();
  chords[0].voicing = "Low";
  const std::string link =
      linkOf(chords, {}, ArpMode::Off, "Wide", {{"Wide", {0, 1}}, {"Low", {-1}}});
  const std::optional<SharedSession> read = decodeShareLink(payloadOf(link));
  ASSERT_TRUE(read && read->presets);
  ASSERT_EQ(read->presets->size(), 2u);
  EXPECT_EQ((*read->presets)[0].name, "USER 1");
  EXPECT_EQ((*read->presets)[0].offsets, (std::vector<int>{0, 1}));
  EXPECT_EQ((*read->presets)[1].name, "USER 2");
  EXPECT_EQ(read->progression[0].voicing, "USER 2");
  EXPECT_EQ(read->voicing, "USER 1");
}

TEST_F(ShareLinkTest, ExtraItemsAreReadByTheirFirstLetter) {
  const std::string chords = "2~M0.100~0.16.4.0.0.8_9.17.4.0.0.8_5.16.4.0.0.8~";
  // Three chord items and an empty fourth field, so each case adds only the extras text it tests.
  const auto read = [&](const std::string& extras) { return *decodeShareLink(chords + extras); };

  // Any character other than '1' reads as unlocked, and a short lock string is padded with false
  // up to the three chords.
  EXPECT_EQ(read("L1x1").locks, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(read("L1").locks, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(read("A3").arpMode, ArpMode::UpDown);
  // Arpeggiator numbers outside the known modes, or that are not numbers, leave the mode unset.
  EXPECT_FALSE(read("A5").arpMode);
  EXPECT_FALSE(read("Ax").arpMode);
  // A voicing number that names no built-in style and no carried preset falls back to "Close".
  EXPECT_EQ(read("V3").voicing, "Spread");
  EXPECT_EQ(read("V9").voicing, "Close") << "no preset 9";
  EXPECT_EQ(read("V12").voicing, "Close");
  // Empty presets between apostrophes still count, and the offset "x" is dropped from the first.
  EXPECT_EQ(read("U1!x!2''").presets->size(), 3u);
  EXPECT_EQ((*read("U1!x!2''").presets)[0].offsets, (std::vector<int>{1, 2}));
  // A preset offset is limited to 10, the size the keyboard allows.
  EXPECT_EQ((*read("U99").presets)[0].offsets, std::vector<int>{10}) << "limited to the keyboard";
  const SharedSession ignored = read("Zzz*Q1*");
  // Unknown first letters and empty items are skipped without failing the whole link.
  EXPECT_FALSE(ignored.locks || ignored.arpMode || ignored.voicing || ignored.presets);
}

TEST_F(ShareLinkTest, VersionOneCarriesChordsKeyAndTempoOnly) {
  // Version 1 reads only the header and chords; its extras are ignored and voicing index 9 falls
  // back to "Close".
  const std::optional<SharedSession> link = decodeShareLink("1~m9.90~9.17.4.0.0.8~L1*A1*V1*U0");
  ASSERT_TRUE(link);
  ASSERT_EQ(link->progression.size(), 1u);
  EXPECT_TRUE(sameChord(link->progression[0], chordOf("", 9, "Minor")));
  EXPECT_EQ(link->mood, Mode::Minor);
  EXPECT_EQ(link->anchor, 9);
  EXPECT_EQ(link->bpm, 90);
  EXPECT_FALSE(link->locks || link->arpMode || link->voicing || link->presets);
  EXPECT_EQ(decodeShareLink("1~m9.90~9.17.4.0.9.8")->progression[0].voicing, "Close")
      << "version 1 knows no presets";
}

TEST_F(ShareLinkTest, TheHeaderFallsBackToItsDefaults) {
  struct Case {
    const char* header;
    Mode mood;
    int anchor;
    double bpm;
  };
  // An unreadable or missing anchor gives 0 and any other value wraps into 0–11 (14 to 2, -1 to
  // 11); a tempo that is missing or zero gives 100, other tempos are limited to 40–240, only the
  // second header field is read, and it may use exponent notation.
  const std::vector<Case> cases{
      {"Mx.0", Mode::Major, 0, 100},       {"m", Mode::Minor, 0, 100},
      {"X7.85", Mode::Major, 7, 85},       {"m9.", Mode::Minor, 9, 100},
      {"M14.500", Mode::Major, 2, 240},    {"M-1.12", Mode::Major, 11, 40},
      {"M3.5.120", Mode::Major, 3, 40},    {"M3.97.5", Mode::Major, 3, 97},
      {"M3.975e-1", Mode::Major, 3, 97.5},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.header);
    const std::optional<SharedSession> link =
        decodeShareLink(std::string("2~") + test.header + "~0.16.4.0.0.8");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->mood, test.mood);
    EXPECT_EQ(link->anchor, test.anchor);
    EXPECT_EQ(link->bpm, test.bpm);
  }
}

TEST_F(ShareLinkTest, WhatIsNotALinkDecodesToNone) {
  // Rejected are an empty or bare fragment, an unknown version, an empty header, missing or empty
  // chord fields, a chord item too short to read, a cut-short or non-hex percent escape, and
  // escapes that do not decode to well-formed UTF-8.
  for (const char* fragment :
       {"", "#", "3~M0.100~0.16.4.0.0.8", "2~~0.16.4.0.0.8", "2~M0.100~", "2~M0.100",
        "2~M0.100~0.16.4.0_x", "#2~M0.100~0.16.4.0.0.8%", "2~M0.100~0.16.4.0.0.8%7",
        "2~M0.100~0.16.4.0.0.8%zz", "2~M0.100~0.16.4.0.0.8%FF", "2~M0.100~0.16.4.0.0.8%C3",
        "2~M0.100~0.16.4.0.0.8%ED%A0%80"}) {
    SCOPED_TRACE(fragment);
    EXPECT_FALSE(decodeShareLink(fragment));
  }
}

TEST_F(ShareLinkTest, EscapedPayloadsReadLikePlainOnes) {
  // Escapes every character of the example, including the separators, so decoding must undo
  // percent escapes before splitting the fields.
  std::string escaped = "#";
  for (char c : std::string(kExamplePayload)) {
    constexpr const char* kHex = "0123456789abcdef";
    escaped += '%';
    escaped += kHex[static_cast<unsigned char>(c) >> 4];
    escaped += kHex[c & 0xF];
  }
  const std::optional<SharedSession> link = decodeShareLink(escaped);
  ASSERT_TRUE(link);
  EXPECT_EQ(payloadOf(linkOf(link->progression)), kExamplePayload);
  // Two escaped bytes that form one well-formed UTF-8 letter are accepted, even though the extras
  // they make up carry nothing known.
  EXPECT_TRUE(decodeShareLink("2~M0.100~0.16.4.0.0.8~%C3%A9"))
      << "an escaped letter from outside ASCII is well formed";
}

TEST_F(ShareLinkTest, APastedLinkIsReadFromItsFirstHash) {
  // A pasted text is only read after its first '#', so a bare payload without one is not a link.
  EXPECT_FALSE(decodePastedLink(kExamplePayload));
  const auto link =
      decodePastedLink(std::string("Try this: https://zandiro.app/#") + kExamplePayload);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->progression.size(), 4u);
}

class LoadSharedSessionTest : public ShareLinkTest {
 protected:
  // Each test starts from the fake services' four-chord session.
  Store store{fakeServices()};
  const WorkbenchState& state() const { return store.state(); }
};

TEST_F(LoadSharedSessionTest, ReplacesTheSessionAndLocksTheLinksKey) {
  // F, B flat and C read as F major to key detection; the link says D minor.
  SharedSession link;
  // Per the comment above, these chords read as F major to key detection, so the locked D minor
  // key shows the link overrides detection.
  link.progression = {chordOf("f", 5, "Major"), chordOf("bb", 10, "Major"), chordOf("c", 0, "7"),
                      chordOf("f2", 5, "Major")};
  link.mood = Mode::Minor;
  link.anchor = 2;
  link.bpm = 132;
  link.locks = {false, true, false, false};
  link.arpMode = ArpMode::Down;
  link.voicing = "Guitar";
  // Marked as a card voicing, this chord keeps "Shell" while the others take the link's global
  // voicing.
  link.progression[3].voicing = "Shell";
  link.progression[3].isCustomVoicing = true;

  loadSharedSession(store, link);
  EXPECT_TRUE(state().lockKey);
  EXPECT_EQ(state().anchor, 2);
  EXPECT_EQ(state().mood, Mode::Minor);
  EXPECT_EQ(state().bpm, 132);
  EXPECT_EQ(state().locked, link.locks);
  EXPECT_EQ(state().arpMode, ArpMode::Down);
  EXPECT_EQ(state().voicing, "Guitar");
  EXPECT_EQ(state().progression[0].voicing, "Guitar");
  EXPECT_EQ(state().progression[3].voicing, "Shell");
  // Loading selects only the first chord.
  EXPECT_EQ(state().selected, std::vector<int>{0});
  EXPECT_EQ(store.statusText(), "Loaded from shared link");

  // Undoing until nothing is left counts the history steps the load made, one per kind of change
  // the link carries.
  int steps = 0;
  while (store.canUndo()) {
    store.undo();
    ++steps;
  }
  EXPECT_EQ(steps, 6) << "chords, key root, mood, locks, arpeggiator, voicing";
  // The key lock is not part of the undo history, so it stays set after every step is undone.
  EXPECT_TRUE(state().lockKey) << "the key lock is outside the history";
}

TEST_F(LoadSharedSessionTest, WhatTheLinkDoesNotCarryKeepsItsValue) {
  // These values are set before loading so it shows that a link without arpeggiator or voicing
  // extras leaves them as they were.
  store.setArpMode(ArpMode::Stack);
  store.setVoicing("Open");
  const std::optional<SharedSession> link = decodeShareLink(kExamplePayload);
  ASSERT_TRUE(link);
  loadSharedSession(store, *link);
  EXPECT_EQ(state().arpMode, ArpMode::Stack);
  EXPECT_EQ(state().voicing, "Open");
  EXPECT_EQ(state().progression[1].voicing, "Open") << "the chords take the global voicing";
  // A link without locks unlocks every chord rather than keeping earlier locks.
  EXPECT_EQ(state().locked, std::vector<bool>(4, false));
}

TEST_F(LoadSharedSessionTest, PresetsWhoseNameIsTakenComeInUnderTheNextFreeName) {
  // The store already holds "USER 1", which the link's first preset will also arrive as.
  store.restoreUserVoicings({{"USER 1", {0, 0, 0}}});
  Progression chords = exampleChords();
  chords[0].voicing = "Mine";
  chords[1].voicing = "Theirs";
  chords[0].isCustomVoicing = chords[1].isCustomVoicing = true;  // so they keep their voicing
  const std::string text =
      linkOf(chords, {}, ArpMode::Off, "Mine", {{"Mine", {1, 1, 1}}, {"Theirs", {-1, 0, 0}}});
  const std::optional<SharedSession> link = decodePastedLink(text);
  ASSERT_TRUE(link);

  loadSharedSession(store, *link);
  // The link's presets arrive as USER 1 and USER 2; USER 1 is taken, so that preset moves to the
  // next name free in both store and link, USER 3, and presets are added in link order.
  EXPECT_EQ(state().userVoicings.names(), (std::vector<std::string>{"USER 1", "USER 3", "USER 2"}));
  EXPECT_EQ(presetOffsets(store, "USER 1"), (std::vector<int>{0, 0, 0})) << "the own one stays";
  EXPECT_EQ(presetOffsets(store, "USER 3"), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(presetOffsets(store, "USER 2"), (std::vector<int>{-1, 0, 0}));
  EXPECT_EQ(state().progression[0].voicing, "USER 3");
  EXPECT_EQ(state().progression[1].voicing, "USER 2");
  EXPECT_EQ(state().voicing, "USER 3");
}

TEST_F(LoadSharedSessionTest, ALinkWithoutChordsChangesNothing) {
  const Progression before = state().progression;
  // An empty session has no chords, so loading it leaves the chords, the key lock and the history
  // untouched.
  loadSharedSession(store, SharedSession{});
  EXPECT_EQ(idsOf(state().progression), idsOf(before));
  EXPECT_FALSE(state().lockKey);
  EXPECT_FALSE(store.canUndo());
}

// Generated sessions, with every carried field drawn at random, read back as written.
TEST_F(ShareLinkTest, EveryCarriedFieldSurvivesTheRoundTrip) {
  const std::vector<std::string> presetNames{"Wide", "Tight", "Low"};
  for (unsigned long long seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    // Seeds 1 to 300 make each run draw the same sessions, and below(n) gives a whole number from
    // 0 to n-1.
    const RandomSource random = seededRandomSource(seed);
    const auto below = [&](int n) { return static_cast<int>(random() * n); };

    std::vector<Store::VoicingPreset> presets;
    for (int k = below(4); k > 0; --k) {
      std::vector<int> offsets;
      for (int voice = below(5); voice > 0; --voice) offsets.push_back(below(5) - 2);
      // Presets take names by position, so at most three are drawn and each name is used once.
      presets.push_back({presetNames[presets.size()], offsets});
    }
    // The voicings a chord may take are the built-in styles followed by this session's presets,
    // matching the numbering the link uses.
    std::vector<std::string> voicings(kVoicingStyles.begin(), kVoicingStyles.end());
    for (const auto& preset : presets) voicings.push_back(preset.name);

    const Mode mood = below(2) ? Mode::Minor : Mode::Major;
    const int anchor = below(12);
    const double bpm = 40 + below(201);
    Progression chords = generateProgression(mood, kComplexityLevels[static_cast<size_t>(below(6))],
                                             1 + below(12), random);
    std::vector<bool> locked;
    for (Chord& chord : chords) {
      chord.root = pitchClass(chord.root + anchor);
      chord.voicing = voicings[static_cast<size_t>(below(static_cast<int>(voicings.size())))];
      chord.durationBeats = 1 + below(16);
      if (below(3) == 0) chord.customNotes = std::vector<int>{36 + below(30), 66 + below(30)};
      if (below(3) == 0) chord.addedIntervals = std::vector<int>{1 + below(24)};
      // Only stretches other than 1 are set, since a stretch of 1 is not carried and would come
      // back unset.
      if (const double stretch = (50 + below(150)) / 100.0; below(3) == 0 && stretch != 1)
        chord.stretch = stretch;
      chord.isCustomVoicing = below(2) == 0;
      // An inversion is drawn below the quality's interval count, falling back to 0 for a quality
      // with none.
      chord.inversion = below(std::max(intervalCount(chord.type), 1));
      chord = fitOctaveRange(chord);  // as every chord of the workbench is
      locked.push_back(below(2) == 0);
    }
    const ArpMode arpMode = kArpModes[static_cast<size_t>(below(5))];
    const std::string voicing =
        voicings[static_cast<size_t>(below(static_cast<int>(voicings.size())))];

    const std::string text =
        buildShareLink(chords, mood, anchor, bpm, locked, arpMode, voicing, presets);
    const std::optional<SharedSession> link = decodePastedLink(text);
    ASSERT_TRUE(link) << text;

    // Presets come back under their place's name, and so do the voicings using them.
    const auto received = [&](const std::string& name) {
      for (size_t k = 0; k < presets.size(); ++k)
        if (presets[k].name == name) return "USER " + std::to_string(k + 1);
      return name;
    };
    EXPECT_EQ(link->mood, mood);
    EXPECT_EQ(link->anchor, anchor);
    EXPECT_EQ(link->bpm, bpm);
    // A missing lock item decodes to no locks, so the decoded locks are passed through locksFor
    // with the chord count before comparing with what was sent.
    EXPECT_EQ(locksFor(link->locks.value_or(std::vector<bool>{}), chords.size()), locked);
    // Absent arpeggiator and voicing extras stand for Off and "Close", which the encoder leaves
    // out.
    EXPECT_EQ(link->arpMode.value_or(ArpMode::Off), arpMode);
    EXPECT_EQ(link->voicing.value_or("Close"), received(voicing));
    ASSERT_EQ(link->presets.value_or(std::vector<Store::VoicingPreset>{}).size(), presets.size());
    for (size_t k = 0; k < presets.size(); ++k) {
      EXPECT_EQ((*link->presets)[k].name, received(presets[k].name));
      EXPECT_EQ((*link->presets)[k].offsets, presets[k].offsets);
    }
    ASSERT_EQ(link->progression.size(), chords.size()) << text;
    for (size_t k = 0; k < chords.size(); ++k) {
      const Chord& sent = chords[k];
      const Chord& got = link->progression[k];
      EXPECT_EQ(got.root, sent.root);
      EXPECT_EQ(got.type, sent.type);
      EXPECT_EQ(got.octave, sent.octave);
      EXPECT_EQ(got.inversion, sent.inversion);
      EXPECT_EQ(got.voicing, received(sent.voicing));
      EXPECT_EQ(got.durationBeats, sent.durationBeats);
      EXPECT_EQ(got.customNotes, sent.customNotes);
      EXPECT_EQ(got.addedIntervals, sent.addedIntervals);
      EXPECT_EQ(got.stretch, sent.stretch);
      EXPECT_EQ(got.isCustomVoicing, sent.isCustomVoicing);
    }
  }
}

}  // namespace
}  // namespace zandiro
