/*
 * Tests how raw MIDI bytes become complete messages, through splitMidiMessages on a whole buffer
 * and MidiStreamParser fed piece by piece. The parser expands running status and emits realtime
 * bytes at once, even in the middle of a message. It gathers sysex up to kMaxSysexBytes and drops
 * whatever a new status cuts short. feed keeps partial messages and running status between calls
 * and passes each complete message to the callback as a span.
 */
#include "midi/midi_stream_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi_test_rig.h"

namespace zandiro {
namespace {

using midi_test::bytes;

struct SplitCase {
  std::string name;
  MidiBytes stream;
  std::vector<MidiBytes> messages;
};

class SplitMessages : public testing::TestWithParam<SplitCase> {};

// Each case compares the whole list of messages a stream splits into.
TEST_P(SplitMessages, GivesCompleteMessages) {
  EXPECT_EQ(splitMidiMessages(GetParam().stream), GetParam().messages);
}

// 0xD0 takes one data byte, so 10 and 20 become two messages. 0xF3 clears running status, which
// drops the trailing 64 90. Realtime bytes inside a sysex come out first and are removed from it.
// Data bytes with no status before them, and a lone 0xF7, yield nothing.
INSTANTIATE_TEST_SUITE_P(
    Streams, SplitMessages,
    testing::Values(
        SplitCase{"OneNoteOn", bytes({0x90, 60, 90}), {bytes({0x90, 60, 90})}},
        SplitCase{"PackedMessages",
                  bytes({0x90, 60, 90, 0x80, 60, 0, 0xC1, 5}),
                  {bytes({0x90, 60, 90}), bytes({0x80, 60, 0}), bytes({0xC1, 5})}},
        SplitCase{"RunningStatus",
                  bytes({0x91, 60, 90, 64, 90, 67, 0}),
                  {bytes({0x91, 60, 90}), bytes({0x91, 64, 90}), bytes({0x91, 67, 0})}},
        SplitCase{"RunningStatusOfTwoByteMessages",
                  bytes({0xD0, 10, 20}),
                  {bytes({0xD0, 10}), bytes({0xD0, 20})}},
        SplitCase{"RealtimeInsideAMessageComesOutAlone",
                  bytes({0x90, 60, 0xF8, 90, 64, 0xFE, 90}),
                  {bytes({0xF8}), bytes({0x90, 60, 90}), bytes({0xFE}), bytes({0x90, 64, 90})}},
        SplitCase{"SystemCommonEndsRunningStatus",
                  bytes({0x90, 60, 90, 0xF3, 2, 64, 90}),
                  {bytes({0x90, 60, 90}), bytes({0xF3, 2})}},
        SplitCase{"SysexGatheredToItsEnd",
                  bytes({0xF0, 0x7E, 0x01, 0xF8, 0x02, 0xF7, 0x90, 60, 90}),
                  {bytes({0xF8}), bytes({0xF0, 0x7E, 0x01, 0x02, 0xF7}), bytes({0x90, 60, 90})}},
        SplitCase{"UnfinishedMessageDroppedByNextStatus",
                  bytes({0x90, 60, 0x80, 61, 0}),
                  {bytes({0x80, 61, 0})}},
        SplitCase{"SysexCutByStatusIsDropped",
                  bytes({0xF0, 1, 2, 0x90, 60, 90}),
                  {bytes({0x90, 60, 90})}},
        SplitCase{"DataWithoutStatusIsDropped", bytes({60, 90, 0xF7}), {}}),
    [](const auto& info) { return info.param.name; });

// The parser holds the half-received note and its running status across feeds, so 64 and 90 from
// two later packets complete a second note-on.
TEST(MidiStreamParser, KeepsAMessageSplitAcrossPackets) {
  MidiStreamParser parser;
  std::vector<MidiBytes> out;
  auto collect = [&](std::span<const uint8_t> m) { out.emplace_back(m.begin(), m.end()); };
  parser.feed(bytes({0x90, 60}), collect);
  parser.feed(bytes({90, 64}), collect);
  parser.feed(bytes({90}), collect);
  EXPECT_EQ(out, (std::vector<MidiBytes>{bytes({0x90, 60, 90}), bytes({0x90, 64, 90})}));
}

// Total length counts the 0xF0 and 0xF7 ends; the bytes between are 0x11.
MidiBytes sysexOfLength(size_t total) {
  MidiBytes message(total, 0x11);
  message.front() = 0xF0;
  message.back() = 0xF7;
  return message;
}

// A sysex of exactly the limit is kept; one byte longer is dropped whole even when fed in pieces,
// and the note after it is still parsed.
TEST(MidiStreamParser, KeepsSysexUpToTheLimitAndDropsLongerOnesWhole) {
  const MidiBytes largest = sysexOfLength(MidiStreamParser::kMaxSysexBytes);
  EXPECT_EQ(splitMidiMessages(largest), std::vector<MidiBytes>{largest});

  // Fed in pieces, as a device would send it, followed by a note.
  MidiBytes tooLong = sysexOfLength(MidiStreamParser::kMaxSysexBytes + 1);
  MidiStreamParser parser;
  std::vector<MidiBytes> out;
  auto collect = [&](std::span<const uint8_t> m) { out.emplace_back(m.begin(), m.end()); };
  // Feeds 1000-byte pieces, with the last piece taking whatever remains.
  for (size_t at = 0; at < tooLong.size(); at += 1000)
    parser.feed(std::span(tooLong).subspan(at, std::min<size_t>(1000, tooLong.size() - at)),
                collect);
  parser.feed(bytes({0x90, 60, 90}), collect);
  EXPECT_EQ(out, std::vector<MidiBytes>{bytes({0x90, 60, 90})});
}

}  // namespace
}  // namespace zandiro
