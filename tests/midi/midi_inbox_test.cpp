#include "midi/midi_inbox.h"

#include <gtest/gtest.h>

#include <thread>

#include "midi_test_rig.h"

namespace zandiro {
namespace {

using midi_test::bytes;

TEST(MidiInbox, WakesOncePerBatch) {
  MidiInbox inbox;
  int wakes = 0;
  inbox.setWake([&] { ++wakes; });
  inbox.push("Keys", bytes({0x90, 60, 90}));
  inbox.push("Keys", bytes({0x80, 60, 0}));
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(inbox.takeAll().size(), 2u);
  inbox.push("Keys", bytes({0x90, 62, 90}));
  EXPECT_EQ(wakes, 2);
}

TEST(MidiInbox, FullInboxDropsClockButKeepsNotes) {
  MidiInbox inbox;
  for (size_t i = 0; i < MidiInbox::kCapacity + 10; ++i) inbox.push("Keys", bytes({0xF8}));
  inbox.push("Keys", bytes({0xFE}));
  EXPECT_EQ(inbox.size(), MidiInbox::kCapacity);
  inbox.push("Keys", bytes({0x90, 60, 90}));
  inbox.push("Keys", bytes({0xB0, 64, 127}));
  const auto taken = inbox.takeAll();
  ASSERT_EQ(taken.size(), MidiInbox::kCapacity + 2);
  EXPECT_EQ(taken[taken.size() - 2].data, bytes({0x90, 60, 90}));
  EXPECT_EQ(taken.back().data, bytes({0xB0, 64, 127}));
}

TEST(MidiInbox, HardLimitsHoldForAnyMessage) {
  MidiInbox inbox;
  for (size_t i = 0; i < MidiInbox::kHardLimit + 100; ++i)
    inbox.push("Keys", bytes({0x90, 60, 90}));
  EXPECT_EQ(inbox.size(), MidiInbox::kHardLimit);

  MidiInbox sysex;
  const MidiBytes big(60 * 1024, 0x11);
  for (int i = 0; i < 100; ++i) sysex.push("Keys", big);
  EXPECT_LE(sysex.bytes(), MidiInbox::kMaxBytes);
  EXPECT_GT(sysex.bytes(), MidiInbox::kMaxBytes - big.size());
}

// A device sends clock at 20,000 messages a second for 10 s while the
// interface thread never gets to the queue; then a key is pressed.
TEST(MidiInbox, ClockFloodFromAnotherThreadStaysBoundedAndTheNoteArrives) {
  midi_test::MidiRig rig;
  const auto clockBox = rig.backend->addSource("Clock Box");
  ASSERT_TRUE(rig.service.midiOpenInput("Clock Box").ok());
  std::vector<MidiMessage> seen;
  EventConnection listening =
      rig.service.midiMessageEvent().connect([&](const MidiMessage& m) { seen.push_back(m); });

  std::thread midiThread([&] {
    const MidiBytes clock = bytes({0xF8});
    for (int i = 0; i < 20000 * 10; ++i) rig.backend->play(clockBox, clock);
    rig.backend->play(clockBox, bytes({0x90, 60, 90}));
  });
  midiThread.join();

  EXPECT_LE(rig.service.inbox().size(), MidiInbox::kCapacity + 1);
  EXPECT_LE(rig.service.inbox().bytes(), MidiInbox::kCapacity + 3);
  rig.deliver();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), (MidiMessage{"Clock Box", bytes({0x90, 60, 90})}));
  EXPECT_EQ(rig.service.inbox().size(), 0u);
}

}  // namespace
}  // namespace zandiro
