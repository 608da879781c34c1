#include "audio/synth_event_queue.h"

#include <algorithm>

namespace zandiro {

bool SynthEventQueue::post(const SynthEvent& event) {
  const auto scope = fifo.write(1);
  if (scope.blockSize1 + scope.blockSize2 == 0) return false;
  scope.forEach([&](int index) { posted[index] = event; });
  return true;
}

void SynthEventQueue::insertWaiting(const SynthEvent& event) {
  if (waitingCount == kWaitingCapacity) return;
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
}

}  // namespace zandiro
