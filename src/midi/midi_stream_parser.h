#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "midi/midi_wire.h"

namespace zandiro {

// Turns a raw MIDI byte stream into complete messages: running status is
// written out, several messages in one packet come out one by one, real-time
// bytes inside another message come out on their own, and system-exclusive
// bytes are gathered up to their end byte. State carries over between feeds,
// so a message split across packets still comes out whole.
class MidiStreamParser {
 public:
  // A longer system-exclusive message (F0 and F7 included) is dropped whole,
  // so one device cannot make us hold an unbounded message.
  static constexpr size_t kMaxSysexBytes = 64 * 1024;

  using Emit = std::function<void(std::span<const uint8_t> message)>;

  void feed(std::span<const uint8_t> bytes, const Emit& emit);

 private:
  void startMessage(uint8_t status, const Emit& emit);
  void addData(uint8_t byte, const Emit& emit);
  void addSysexData(uint8_t byte);

  MidiBytes pending;  // the message being gathered
  size_t expected = 0;
  uint8_t runningStatus = 0;  // 0 = none
  bool inSysex = false;
  bool sysexTooLong = false;
};

// The complete messages of one self-contained packet.
std::vector<MidiBytes> splitMidiMessages(std::span<const uint8_t> bytes);

// The length of the message a status byte starts; 0 for system exclusive.
size_t midiMessageLength(uint8_t status);

}  // namespace zandiro
