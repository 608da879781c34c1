#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "midi/midi_wire.h"

namespace zandiro {

// Messages on their way from the MIDI system's threads to the interface
// thread, as plain byte records in a bounded queue. A device flooding us
// (clock at 20,000 messages a second while the interface is busy) must not
// make memory grow, but a note must never be lost to the flood.
class MidiInbox {
 public:
  // When this many messages wait, clock and active-sensing bytes are dropped:
  // they are worthless late and come again soon.
  static constexpr size_t kCapacity = 4096;
  // Everything else is kept up to this many messages and bytes, far beyond
  // what any player sends while the interface thread is merely slow.
  static constexpr size_t kHardLimit = 4 * kCapacity;
  static constexpr size_t kMaxBytes = 4 * 1024 * 1024;

  // Called on the pushing thread when the queue turns non-empty, once per
  // batch: the owner posts a delivery to the interface thread from it.
  void setWake(std::function<void()> wake);

  // Any thread. `data` is one complete message.
  void push(std::string_view port, std::span<const uint8_t> data);

  // The interface thread: every waiting message, oldest first.
  std::vector<MidiMessage> takeAll();

  size_t size() const;
  size_t bytes() const;

 private:
  mutable std::mutex lock;
  std::deque<MidiMessage> queue;
  size_t queuedBytes = 0;
  bool wakePending = false;
  std::shared_ptr<const std::function<void()>> wake;
};

// Clock (F8) and active sensing (FE): the messages a full inbox drops.
bool isDroppableRealtime(std::span<const uint8_t> data);

}  // namespace zandiro
