/*
 * Tests how the store's commitTypeIn turns typed text into a fresh progression. The fixture builds
 * the store on the fixed clock and constant draw, counts every notification through a
 * subscription, and reads results back as chord symbols. Text that gives no chord must return
 * false and leave state, status and observers as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/store.h"
#include "store_test_support.h"
#include "theory/chord_symbol.h"

namespace zandiro {
namespace {

using namespace store_test;

class StoreTypeInTest : public ::testing::Test {
 protected:
  Store store{fakeServices()};
  int notifications = 0;
  // Declared after store, so member order builds the store before subscribing to it.
  Subscription counting = store.subscribe([this] { ++notifications; });

  const WorkbenchState& state() const { return store.state(); }

  std::vector<std::string> symbols() const {
    std::vector<std::string> names;
    for (const Chord& c : state().progression) names.push_back(chordSymbol(c));
    return names;
  }
};

TEST_F(StoreTypeInTest, ChordSymbolsReplaceTheProgressionAfresh) {
  store.setVoicing("Drop 2");
  store.setLocked({true, true, true, true});
  store.select(std::vector<int>{2, 3});
  // Commas and > separate chords. The global Drop 2 voicing reaches the new chords, while the
  // locks are cleared and the selection of chords 2 and 3 falls back to chord 0.
  EXPECT_TRUE(store.commitTypeIn("Cmaj7 Am7/G, Dm7 > G7"));
  EXPECT_EQ(symbols(), (std::vector<std::string>{"Cmaj7", "Am7/G", "Dm7", "G7"}));
  EXPECT_EQ(state().progression[0].voicing, "Drop 2");
  EXPECT_EQ(state().locked, std::vector<bool>(4, false));
  EXPECT_EQ(state().selected, std::vector<int>{0});
  EXPECT_EQ(store.statusText(), "Entered chords");
}

TEST_F(StoreTypeInTest, ChordModeDropsWhatDoesNotReadAndSkipsSeparators) {
  struct Case {
    const char* text;
    std::vector<std::string> symbols;
  };
  for (const Case& c : {Case{"C Am ii", {"C", "Am"}}, Case{"C → G → Am", {"C", "G", "Am"}},
                        Case{"C - G x", {"C", "G", "Rest"}}}) {
    // In "C - G x" the rest comes last, so x reads as a rest and the dash is skipped; in "C Am ii"
    // the numeral is dropped among chord symbols.
    EXPECT_TRUE(store.commitTypeIn(c.text)) << c.text;
    EXPECT_EQ(symbols(), c.symbols) << c.text;
  }
}

TEST_F(StoreTypeInTest, TheMajorityOfTypedBlackKeysSetsTheSpelling) {
  struct Case {
    Accidentals before;
    const char* text;
    Accidentals after;
  };
  // Two flats to one sharp gives Flat and two sharps to one flat gives Sharp; a tie, or no black
  // key at all, keeps the earlier setting.
  for (const Case& c : {Case{Accidentals::Sharp, "Bb Eb F#", Accidentals::Flat},
                        Case{Accidentals::Flat, "C# f#m Bb", Accidentals::Sharp},
                        Case{Accidentals::Flat, "Bb F#", Accidentals::Flat},
                        Case{Accidentals::Sharp, "Bb F#", Accidentals::Sharp},
                        Case{Accidentals::Flat, "C G", Accidentals::Flat}}) {
    store.setAccidentals(c.before);
    ASSERT_TRUE(store.commitTypeIn(c.text));
    EXPECT_EQ(state().accidentals, c.after) << c.text;
  }
}

TEST_F(StoreTypeInTest, RomanNumeralsReadInTheStoredKey) {
  store.setLockKey(true);
  store.setAnchor(2);  // D major
  store.setAccidentals(Accidentals::Flat);
  EXPECT_TRUE(store.commitTypeIn("I vi IV V7"));
  EXPECT_EQ(symbols(), (std::vector<std::string>{"D", "Bm", "G", "A7"}));
  EXPECT_EQ(store.statusText(), "Entered roman numerals");
  EXPECT_EQ(state().accidentals, Accidentals::Flat) << "numerals say nothing of spelling";

  // The minor mood rereads numerals on the same D anchor.
  store.setMood(Mode::Minor);
  EXPECT_TRUE(store.commitTypeIn("i VI III"));
  EXPECT_EQ(symbols(), (std::vector<std::string>{"Dm", "A#", "F"}));
}

TEST_F(StoreTypeInTest, TextThatReadsAsNothingLeavesEverythingAlone) {
  for (const char* text : {"", "  , > ", "hello world", "IX b#V"}) {
    const int heard = notifications;
    EXPECT_FALSE(store.commitTypeIn(text)) << text;
    EXPECT_EQ(notifications, heard) << text;
  }
  // Still the status the store starts with.
  EXPECT_EQ(store.statusText(), "Generated a new progression");
}

}  // namespace
}  // namespace zandiro
