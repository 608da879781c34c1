#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "midi/midi_wire.h"

namespace zandiro {

// Messages on their way from the MIDI system's threads to the interface
// thread, in a bounded queue. A device flooding us (clock at 20,000 messages
// a second while the interface is busy) must not make memory grow, and a
// note must not be lost to the flood: what goes first when the queue fills
// is ranked below, and every message dropped is counted.
class MidiInbox {
 public:
  // When this many messages wait, clock and active-sensing bytes are dropped:
  // they are worthless late and come again soon.
  static constexpr size_t kCapacity = 4096;
  // Other messages that are no note (controllers, pressure, system exclusive)
  // are kept up to this many messages and bytes.
  static constexpr size_t kHardLimit = 4 * kCapacity;
  static constexpr size_t kMaxBytes = 4 * 1024 * 1024;
  // Note-ons and note-offs are kept up to this many: an interface thread that
  // stalls for a minute under ten fingers playing as fast as a hand can is
  // still far from it. A note costs some 40 bytes while it waits, so the
  // queue stays under about 12 MB; past this count notes are dropped too,
  // and counted.
  static constexpr size_t kMostNotes = 256 * 1024;

  // Messages dropped since the inbox was made, by the rank they were dropped at.
  struct Dropped {
    size_t realtime = 0;  // clock and active sensing
    size_t other = 0;     // anything but notes
    size_t notes = 0;
    friend bool operator==(const Dropped&, const Dropped&) = default;
  };

  // Called on the pushing thread when the queue turns non-empty, once per
  // batch: the owner posts a delivery to the interface thread from it.
  void setWake(std::function<void()> wake);

  // Any thread. `data` is one complete message.
  void push(std::string_view port, std::span<const uint8_t> data);

  // The interface thread: every waiting message, oldest first.
  std::vector<MidiMessage> takeAll();

  size_t size() const;
  size_t bytes() const;
  Dropped dropped() const;
  // A line for the diagnostic log when messages were dropped since the last
  // call ("MIDI input was busy: dropped 12 notes, 0 other messages, 4,000
  // clock messages"); empty when none were.
  std::string takeDropReport();

 private:
  // A waiting message: short ones (every note) in place, the port as an index
  // into the names seen since the queue was last emptied.
  struct Waiting {
    uint32_t port = 0;
    uint8_t shortSize = 0;
    std::array<uint8_t, 3> shortData{};
    MidiBytes longData;
  };

  mutable std::mutex lock;
  std::deque<Waiting> queue;
  std::vector<std::string> portNames;
  size_t queuedBytes = 0;  // of messages other than notes
  size_t queuedNotes = 0;
  Dropped droppedSoFar;
  Dropped reportedSoFar;
  bool wakePending = false;
  std::shared_ptr<const std::function<void()>> wake;
};

// Clock (F8) and active sensing (FE): the messages a full inbox drops first.
bool isDroppableRealtime(std::span<const uint8_t> data);

// A note-on or note-off (three bytes, status 8n or 9n): dropped last.
bool isNoteMessage(std::span<const uint8_t> data);

}  // namespace zandiro
