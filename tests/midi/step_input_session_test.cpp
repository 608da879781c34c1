// Step input appends a card for every released chord; the stored session
// follows without a rewrite per chord.
#include <gtest/gtest.h>

#include <vector>

#include "../state/counting_key_value_store.h"
#include "../state/store_test_support.h"
#include "loop/interface_loop.h"
#include "midi/midi_input_actions.h"
#include "state/session_writer.h"
#include "state/share_link.h"

namespace zandiro {
namespace {

TEST(StepInputSession, TwoThousandChordsCostAFewWritesNotOnePerChord) {
  double now = 0;
  InterfaceLoop loop([&now] { return now; });
  Store store(store_test::fakeServices());
  store.select(static_cast<int>(store.state().progression.size()) - 1);
  store_test::CountingKeyValueStore storage;
  SessionWriter writer(store, storage, [&loop](double delaySeconds, std::function<void()> task) {
    loop.callAfter(delaySeconds, std::move(task));
  });
  writer.flush();
  const int before = storage.writes;

  // A sequencer playing into the keyboard input: a chord every 10 ms.
  constexpr int kChords = 2000;
  constexpr double kChordSeconds = 0.01;
  const std::vector<int> chords[]{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  for (int played = 0; played < kChords; ++played) {
    enterStepChord(store, chords[played % 4]);
    now += kChordSeconds;
    loop.runDue();
  }
  writer.flush();

  ASSERT_EQ(store.state().progression.size(), 4u + kChords);
  // The writer's interval is a quarter of a second: four writes a second at
  // most, and the last state at the end.
  const double seconds = kChords * kChordSeconds;
  EXPECT_LE(storage.writes - before, static_cast<int>(seconds * 4) + 2);
  const WorkbenchState& state = store.state();
  EXPECT_EQ(storage.get(std::string(kSessionKey)), sessionText(state, state.userVoicings));
}

}  // namespace
}  // namespace zandiro
