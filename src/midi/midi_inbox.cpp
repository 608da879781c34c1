#include "midi/midi_inbox.h"

#include <iterator>
#include <utility>

namespace zandiro {

bool isDroppableRealtime(std::span<const uint8_t> data) {
  return data.size() == 1 && (data[0] == 0xF8 || data[0] == 0xFE);
}

void MidiInbox::setWake(std::function<void()> newWake) {
  std::lock_guard guard(lock);
  wake = std::make_shared<const std::function<void()>>(std::move(newWake));
}

void MidiInbox::push(std::string_view port, std::span<const uint8_t> data) {
  std::shared_ptr<const std::function<void()>> wakeNow;
  {
    std::lock_guard guard(lock);
    if (isDroppableRealtime(data) && queue.size() >= kCapacity) return;
    if (queue.size() >= kHardLimit || queuedBytes + data.size() > kMaxBytes) return;
    queue.push_back({std::string(port), MidiBytes(data.begin(), data.end())});
    queuedBytes += data.size();
    if (!wakePending && wake) {
      wakePending = true;
      wakeNow = wake;
    }
  }
  // Outside the lock: the wake may post to another thread's queue.
  if (wakeNow && *wakeNow) (*wakeNow)();
}

std::vector<MidiMessage> MidiInbox::takeAll() {
  std::deque<MidiMessage> taken;
  {
    std::lock_guard guard(lock);
    taken.swap(queue);
    queuedBytes = 0;
    wakePending = false;
  }
  return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
}

size_t MidiInbox::size() const {
  std::lock_guard guard(lock);
  return queue.size();
}

size_t MidiInbox::bytes() const {
  std::lock_guard guard(lock);
  return queuedBytes;
}

}  // namespace zandiro
