/*
 * Checks that HostMidiInbox takes short messages and refuses sysex and empty ones. It also checks
 * that drain hands what was taken to a callback in push order and empties the inbox, and that
 * overflow is counted by dropped() while push keeps returning instead of waiting.
 */
#include "midi/host_midi_inbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace zandiro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies each span into an owned vector so the collected messages outlive the drain call.
std::vector<Bytes> drained(HostMidiInbox& inbox) {
  std::vector<Bytes> out;
  inbox.drain(
      [&](std::span<const std::uint8_t> bytes) { out.emplace_back(bytes.begin(), bytes.end()); });
  return out;
}

TEST(HostMidiInbox, ShortMessagesArriveInOrderAndLongOnesStayOut) {
  HostMidiInbox inbox;
  const Bytes on{0x90, 60, 100}, off{0x80, 60, 0}, program{0xC0, 5};
  const Bytes sysex{0xF0, 1, 2, 3, 0xF7};
  EXPECT_TRUE(inbox.push(on));
  EXPECT_FALSE(inbox.push(sysex));
  EXPECT_FALSE(inbox.push({}));
  EXPECT_TRUE(inbox.push(program));
  EXPECT_TRUE(inbox.push(off));
  EXPECT_EQ(drained(inbox), (std::vector<Bytes>{on, program, off}));
  // Draining removes what it delivered, so a second drain finds nothing.
  EXPECT_TRUE(drained(inbox).empty());
}

// A stalled interface thread loses what does not fit, counts it, and takes
// messages again once drained.
TEST(HostMidiInbox, OverflowIsCountedNotBlocked) {
  HostMidiInbox inbox;
  const Bytes on{0x90, 60, 100};
  int taken = 0;
  // Pushes ten more than kCapacity; push's result adds 1 when taken and 0 when refused.
  for (int i = 0; i < HostMidiInbox::kCapacity + 10; ++i) taken += inbox.push(on) ? 1 : 0;
  // Every push is either taken or counted as dropped; none goes missing uncounted.
  EXPECT_EQ(taken + inbox.dropped(), HostMidiInbox::kCapacity + 10);
  EXPECT_GT(inbox.dropped(), 0);
  EXPECT_EQ(static_cast<int>(drained(inbox).size()), taken);
  EXPECT_TRUE(inbox.push(on));
}

}  // namespace
}  // namespace zandiro
