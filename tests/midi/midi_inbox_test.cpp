/*
 * Checks MidiInbox's bounds: clock and active-sensing bytes go first once kCapacity is reached,
 * other messages stop at kHardLimit, notes stop at kMostNotes, and total bytes stay under
 * kMaxBytes, with each drop counted by kind and reported once. The last two tests push through the
 * rig's backend on a separate thread before anything is delivered, so only the inbox's own limits
 * can hold the flood.
 */
#include "midi/midi_inbox.h"

#include <gtest/gtest.h>

#include <thread>

#include "midi_test_rig.h"

namespace zandiro {
namespace {

using midi_test::bytes;

// The wake fires on the push that starts a batch, and not on the second push into a batch that is
// still pending; after takeAll empties the inbox, the next push fires it again.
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

// kCapacity+10 clock bytes and one 0xFE leave the size at kCapacity, yet the note and the control
// change pushed after that are still taken and come out last.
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

// Control changes stop at kHardLimit and the 100 extra are counted in Dropped's middle field,
// while a note still gets in above that limit.
TEST(MidiInbox, HardLimitsHoldForAnyMessage) {
  MidiInbox inbox;
  for (size_t i = 0; i < MidiInbox::kHardLimit + 100; ++i) inbox.push("Keys", bytes({0xB0, 1, 90}));
  EXPECT_EQ(inbox.size(), MidiInbox::kHardLimit);
  inbox.push("Keys", bytes({0x90, 60, 90}));  // a note still gets in
  EXPECT_EQ(inbox.size(), MidiInbox::kHardLimit + 1);
  EXPECT_EQ(inbox.dropped(), (MidiInbox::Dropped{0, 100, 0}));

  MidiInbox notes;
  // Notes beyond kMostNotes are refused too; here 7 are counted in Dropped's notes field.
  for (size_t i = 0; i < MidiInbox::kMostNotes + 7; ++i) notes.push("Keys", bytes({0x90, 60, 90}));
  EXPECT_EQ(notes.size(), MidiInbox::kMostNotes);
  EXPECT_EQ(notes.dropped().notes, 7u);
  EXPECT_EQ(notes.takeDropReport(),
            "MIDI input was busy: dropped 7 notes, 0 other messages, 0 clock messages");
  // takeDropReport clears what it reported, so a second call with no new drops returns nothing.
  EXPECT_EQ(notes.takeDropReport(), "");

  MidiInbox sysex;
  const MidiBytes big(60 * 1024, 0x11);
  for (int i = 0; i < 100; ++i) sysex.push("Keys", big);
  // Pushing 100 messages of 60 KiB stops short of kMaxBytes but within one message of it.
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

  // The flood runs to completion before deliver is called, so the inbox alone must bound it.
  std::thread midiThread([&] {
    const MidiBytes clock = bytes({0xF8});
    for (int i = 0; i < 20000 * 10; ++i) rig.backend->play(clockBox, clock);
    rig.backend->play(clockBox, bytes({0x90, 60, 90}));
  });
  midiThread.join();

  EXPECT_LE(rig.service.inbox().size(), MidiInbox::kCapacity + 1);
  // The flood leaves at most kCapacity one-byte clock messages plus the three-byte note, hence
  // kCapacity+3 bytes.
  EXPECT_LE(rig.service.inbox().bytes(), MidiInbox::kCapacity + 3);
  rig.deliver();
  ASSERT_FALSE(seen.empty());
  // The note arrives last and carries the source's name.
  EXPECT_EQ(seen.back(), (MidiMessage{"Clock Box", bytes({0x90, 60, 90})}));
  EXPECT_EQ(rig.service.inbox().size(), 0u);
}

// 100,000 note-ons (and as many clock bytes between them) arrive on the MIDI
// thread while the interface thread stalls; none of the notes is lost.
TEST(MidiInbox, AHundredThousandNotesDuringAStallAllArrive) {
  midi_test::MidiRig rig;
  const auto keys = rig.backend->addSource("Keys");
  ASSERT_TRUE(rig.service.midiOpenInput("Keys").ok());
  size_t notes = 0;
  int lastNote = -1;
  bool inOrder = true;
  EventConnection listening = rig.service.midiMessageEvent().connect([&](const MidiMessage& m) {
    if (m.data.size() != 3 || m.data[0] != 0x90) return;
    // Each note must be the previous one plus one, modulo 128, which proves the notes are
    // delivered in push order.
    inOrder = inOrder && m.data[1] == (lastNote + 1) % 128;
    lastNote = m.data[1];
    ++notes;
  });

  std::thread midiThread([&] {
    for (int i = 0; i < 100'000; ++i) {
      rig.backend->play(keys, bytes({0x90, static_cast<uint8_t>(i % 128), 90}));
      rig.backend->play(keys, bytes({0xF8}));
    }
  });
  midiThread.join();

  EXPECT_EQ(rig.service.inbox().dropped().notes, 0u);
  // Clock bytes were dropped during the stall, but no note was.
  EXPECT_GT(rig.service.inbox().dropped().realtime, 0u);
  rig.deliver();
  EXPECT_EQ(notes, 100'000u);
  EXPECT_TRUE(inOrder);
}

}  // namespace
}  // namespace zandiro
