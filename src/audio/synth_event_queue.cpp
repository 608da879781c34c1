#include "audio/synth_event_queue.h"

#include <algorithm>

namespace zandiro {

namespace {

bool isNoteOn(const SynthEvent& event) { return event.kind == SynthEvent::Kind::NoteOn; }

}  // namespace

bool SynthEventQueue::post(const SynthEvent& event) {
  // One slot of the FIFO always stays empty, so its free space is one less
  // than its size.
  if (isNoteOn(event) && fifo.getFreeSpace() < kReleaseReserve) {
    countDrop();
    return false;
  }
  const auto scope = fifo.write(1);
  if (scope.blockSize1 + scope.blockSize2 == 0) {
    countDrop();
    return false;
  }
  scope.forEach([&](int index) { posted[index] = event; });
  return true;
}

void SynthEventQueue::insertWaiting(const SynthEvent& event) {
  if (waitingCount == kWaitingCapacity) {
    countDrop();
    if (isNoteOn(event)) return;
    // The list runs latest first: the first note-on found is the latest.
    const auto* begin = waiting.data();
    const auto* noteOn = std::find_if(begin, begin + waitingCount, isNoteOn);
    if (noteOn == begin + waitingCount) return;
    const auto index = static_cast<int>(noteOn - begin);
    std::copy(waiting.begin() + index + 1, waiting.begin() + waitingCount, waiting.begin() + index);
    --waitingCount;
  }
  // After every later event and before the ones on the same sample, which
  // were posted earlier and so are popped first.
  const auto* begin = waiting.data();
  const auto* at = std::partition_point(
      begin, begin + waitingCount, [&](const SynthEvent& e) { return e.sample > event.sample; });
  const auto index = static_cast<int>(at - begin);
  std::copy_backward(waiting.begin() + index, waiting.begin() + waitingCount,
                     waiting.begin() + waitingCount + 1);
  waiting[index] = event;
  ++waitingCount;
  highestWaiting = std::max(highestWaiting, waitingCount);
}

}  // namespace zandiro
