#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace zandiro {

// Carries the short MIDI messages a plugin host sends in with its blocks
// from the audio thread to the interface thread, where they go on as the
// input port's messages do. One thread pushes, one drains; neither
// allocates nor waits. Messages beyond the room are dropped and counted.
class HostMidiInbox {
 public:
  static constexpr int kCapacity = 1024;

  // Audio thread. Messages longer than three bytes (system exclusive) are
  // not for the input modes and are left out.
  bool push(std::span<const std::uint8_t> bytes);

  // Interface thread: each waiting message, in order.
  template <class Each>
  void drain(Each&& each) {
    const auto scope = fifo.read(fifo.getNumReady());
    scope.forEach([&](int index) {
      const Message& m = slots[static_cast<size_t>(index)];
      each(std::span<const std::uint8_t>(m.bytes.data(), m.size));
    });
  }

  int dropped() const { return lost.load(std::memory_order_relaxed); }

 private:
  struct Message {
    std::array<std::uint8_t, 3> bytes{};
    std::uint8_t size = 0;
  };
  juce::AbstractFifo fifo{kCapacity};
  std::vector<Message> slots = std::vector<Message>(kCapacity);
  std::atomic<int> lost{0};
};

}  // namespace zandiro
