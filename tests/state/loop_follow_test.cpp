#include "state/loop_follow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store_test_support.h"

namespace zandiro {
namespace {

using store_test::chordsOfLengths;

// Chords by id and length, so a case can reorder, resize and drop them.
struct Card {
  std::string id;
  int beats;
};

Progression cards(const std::vector<Card>& list) {
  Progression p;
  for (const Card& card : list) p.push_back(store_test::chordOf(card.id, 0, "Major", card.beats));
  return p;
}

TEST(LoopFollowTest, BeatsAddUpTheClampedDurations) {
  Progression p = chordsOfLengths({2, 3, 4});
  p[2].durationBeats = 40;  // counts as 16
  EXPECT_EQ(totalBeats(p), 21);
  EXPECT_EQ(startBeatOf(p, 0), 0);
  EXPECT_EQ(startBeatOf(p, 2), 5);
  EXPECT_EQ(totalBeats({}), 0);
}

TEST(LoopFollowTest, RemapsBoundariesOntoTheirChords) {
  const Progression fourBars = cards({{"a", 4}, {"b", 4}, {"c", 4}, {"d", 4}});
  struct Case {
    const char* name;
    LoopRange range;
    Progression after;
    LoopRange expected;
  };
  const std::vector<Case> cases{
      {"whole loop grows with the progression",
       {0, 16},
       cards({{"a", 4}, {"b", 4}, {"c", 4}, {"d", 8}}),
       {0, 20}},
      {"whole loop shrinks with the progression", {0, 16}, cards({{"a", 4}, {"b", 2}}), {0, 6}},
      {"seam boundary follows the end of the earlier chord",
       {4, 12},
       cards({{"a", 2}, {"b", 4}, {"c", 4}, {"d", 4}}),
       {2, 10}},
      {"boundary of a deleted chord keeps its beat",
       {4, 12},
       cards({{"b", 4}, {"c", 4}, {"d", 4}}),
       {4, 8}},
      {"kept beat is limited to the new total", {4, 12}, cards({{"x", 2}}), {1, 2}},
      {"an end at the old total follows the new total",
       {4, 16},
       cards({{"a", 4}, {"b", 4}, {"c", 4}, {"d", 4}, {"e", 4}}),
       {4, 20}},
      {"boundaries follow a moved chord",
       {8, 12},
       cards({{"d", 4}, {"a", 4}, {"b", 4}, {"c", 4}}),
       {12, 16}},
      {"an offset is limited to the shortened chord",
       {5, 7},
       cards({{"a", 4}, {"b", 2}, {"c", 4}, {"d", 4}}),
       {5, 6}},
      {"an emptied loop keeps one beat by moving its start down",
       {5, 7},
       cards({{"a", 4}, {"b", 1}, {"c", 4}, {"d", 4}}),
       {4, 5}},
      {"an emptied loop at beat 0 moves its end up", {0, 0}, cards({{"a", 4}, {"b", 4}}), {0, 1}},
      {"nothing left gives an empty range", {2, 6}, {}, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(remapLoopRange(fourBars, c.after, c.range), c.expected) << c.name;
}

TEST(LoopFollowTest, BoundaryBeyondTheEndFollowsTheLastChord) {
  const Progression before = cards({{"a", 4}, {"b", 4}});
  // 10 lies past both chords, so it is tied to the end of b: four beats into b.
  EXPECT_EQ(remapLoopRange(before, cards({{"a", 4}, {"b", 8}}), {2, 10}), (LoopRange{2, 8}));
  // Reordered, the end (on b, now first) lands before the start (on a): the
  // range closes and then keeps one beat.
  EXPECT_EQ(remapLoopRange(before, cards({{"b", 4}, {"a", 4}}), {2, 10}), (LoopRange{5, 6}));
}

TEST(LoopFollowTest, AnEmptyProgressionBeforeLoopsOverTheNewOne) {
  EXPECT_EQ(remapLoopRange({}, chordsOfLengths({4, 2}), {0, 0}), (LoopRange{0, 6}));
}

}  // namespace
}  // namespace zandiro
