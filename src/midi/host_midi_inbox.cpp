/*
 * Producer side of the inbox. A message of one to three bytes is copied into one reserved FIFO
 * slot; when no slot is free, the message is counted as lost.
 */
#include "midi/host_midi_inbox.h"

#include <algorithm>

namespace zandiro {

bool HostMidiInbox::push(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > 3) return false;
  const auto scope = fifo.write(1);
  if (scope.blockSize1 + scope.blockSize2 == 0) {
    lost.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  // The slot is handed to the reader only when scope is destroyed at return.
  scope.forEach([&](int index) {
    Message& m = slots[static_cast<size_t>(index)];
    std::copy(bytes.begin(), bytes.end(), m.bytes.begin());
    m.size = static_cast<std::uint8_t>(bytes.size());
  });
  return true;
}

}  // namespace zandiro
