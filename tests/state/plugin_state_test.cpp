/*
 * Tests the plugin's saved state: pluginStateText writes a PluginState and readPluginState reads
 * it back as an optional state plus a PluginStateProblem. A round trip must return an equal state,
 * and its session text, put into a key-value store under kSessionKey, must restore the same chords
 * through restoreSession. A parameterized suite feeds texts that must each give no state and a
 * named problem. A last test checks how a stored tempo is kept in range.
 */
#include "state/plugin_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostile_json.h"
#include "state/memory_key_value_store.h"
#include "state/session.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

using namespace store_test;

// Gives locked one false flag per chord so it matches the progression's length; no voicing presets
// are written.
std::string sessionOf(const Progression& chords) {
  WorkbenchState state;
  state.locked = std::vector<bool>(chords.size(), false);
  state.progression = chords;
  return sessionText(state, {});
}

// What the host saves comes back whole, and the session in it restores the
// same progression into another store.
TEST(PluginState, RoundTripsTheSessionTempoAndSound) {
  const PluginState saved{sessionOf(aMinorChords()), 87.5, false};
  const PluginStateRead read = readPluginState(pluginStateText(saved));
  ASSERT_TRUE(read.state);
  EXPECT_EQ(read.problem, PluginStateProblem::None);
  EXPECT_EQ(*read.state, saved);

  Store store;
  MemoryKeyValueStore storage;
  // restoreSession reads only from a key-value store, so the session text is put there under
  // kSessionKey first; the level callback is ignored.
  ASSERT_TRUE(storage.set(std::string(kSessionKey), read.state->sessionText).ok());
  ASSERT_EQ(restoreSession(store, storage, [](double) {}), RestoreOutcome::Restored);
  ASSERT_EQ(store.state().progression.size(), aMinorChords().size());
  for (size_t i = 0; i < aMinorChords().size(); ++i)
    EXPECT_TRUE(sameChord(store.state().progression[i], aMinorChords()[i])) << i;
}

TEST(PluginState, AStateWithoutASessionStartsFresh) {
  // An empty session is still a readable state, so the caller gets a state and can start without a
  // session.
  const PluginStateRead read = readPluginState(pluginStateText({"", 120, true}));
  ASSERT_TRUE(read.state);
  EXPECT_TRUE(read.state->sessionText.empty());
}

struct BadState {
  const char* name;
  std::string text;
  PluginStateProblem problem;
};

class PluginStateRefused : public ::testing::TestWithParam<BadState> {};

TEST_P(PluginStateRefused, NothingOfItIsTaken) {
  const PluginStateRead read = readPluginState(GetParam().text);
  EXPECT_FALSE(read.state);
  EXPECT_EQ(read.problem, GetParam().problem);
}

// A valid prefix ending just before the version value, so the cases below differ only in what
// follows it.
const std::string kHead = R"({"format":"zandiro-plugin-state","version":)";

// Every malformed text counts as Unreadable, including version 0 and a version written as text;
// only a version above the one read, here 2, gives NewerVersion. Oversized pads an extra member by
// 8192 bytes past kMaxSessionBytes, so the length alone is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, PluginStateRefused,
    ::testing::Values(
        BadState{"Empty", "", PluginStateProblem::Unreadable},
        BadState{"Garbage", "\x01\x02garbage{{", PluginStateProblem::Unreadable},
        BadState{"Truncated", pluginStateText({sessionOf(aMinorChords()), 90, true}).substr(0, 40),
                 PluginStateProblem::Unreadable},
        BadState{"NotAnObject", "[1,2,3]", PluginStateProblem::Unreadable},
        BadState{"OtherFormat", R"({"format":"other","version":1})",
                 PluginStateProblem::Unreadable},
        BadState{"NoVersion", R"({"format":"zandiro-plugin-state"})",
                 PluginStateProblem::Unreadable},
        BadState{"VersionAsText", kHead + R"("1"})", PluginStateProblem::Unreadable},
        BadState{"VersionZero", kHead + "0}", PluginStateProblem::Unreadable},
        BadState{"SessionNotAnObject", kHead + R"(1,"session":[1]})",
                 PluginStateProblem::Unreadable},
        BadState{"DeeplyNested", kHead + R"(1,"session":)" + nestedArrays(100'000) + "}",
                 PluginStateProblem::Unreadable},
        BadState{"Oversized",
                 kHead + R"(1,"pad":")" + std::string(kMaxSessionBytes + 8192, 'x') + "\"}",
                 PluginStateProblem::Unreadable},
        BadState{"NewerVersion", kHead + R"(2,"session":{"anything":"new"}})",
                 PluginStateProblem::NewerVersion}),
    [](const ::testing::TestParamInfo<BadState>& info) { return std::string(info.param.name); });

// A tempo from outside is kept within the workbench's range; other members
// of the wrong kind are left at their defaults.
TEST(PluginState, TempoIsKeptInRange) {
  struct Case {
    std::string bpm;
    double expected;
  };
  // Traced: 1e300 comes back as 240 and -5 as 40; 100 is kept; the string "fast" is of the wrong
  // kind, so the default of 100 stays.
  for (const Case& c :
       std::vector<Case>{{"1e300", 240}, {"-5", 40}, {"100", 100}, {"\"fast\"", 100}}) {
    const PluginStateRead read = readPluginState(kHead + "1,\"bpm\":" + c.bpm + "}");
    ASSERT_TRUE(read.state) << c.bpm;
    EXPECT_EQ(read.state->bpm, c.expected) << c.bpm;
  }
}

}  // namespace
}  // namespace zandiro
