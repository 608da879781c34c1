#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

#include "audio/synth_event.h"

namespace zandiro {

// Carries events from the interface thread to the audio thread through a
// fixed-size lock-free FIFO, and keeps the ones not yet due in time order.
// One thread posts, one thread collects; neither allocates nor waits.
class SynthEventQueue {
 public:
  static constexpr int kPostedCapacity = 1024;
  static constexpr int kWaitingCapacity = 4096;

  // Interface thread. False when the FIFO is full and the event is dropped.
  bool post(const SynthEvent& event);

  // Audio thread: moves the posted events in among the waiting ones, calling
  // `onArrival` for each first. Events due on the same sample keep the order
  // they were posted in. A full waiting list drops the newest arrivals.
  template <class OnArrival>
  void collect(OnArrival&& onArrival) {
    const auto scope = fifo.read(fifo.getNumReady());
    scope.forEach([&](int index) {
      onArrival(posted[index]);
      insertWaiting(posted[index]);
    });
  }

  // The earliest waiting event, or none.
  const SynthEvent* earliest() const {
    return waitingCount > 0 ? &waiting[waitingCount - 1] : nullptr;
  }
  void popEarliest() { --waitingCount; }

  // Drops the waiting events for which `drop` says true.
  template <class Predicate>
  void dropWaiting(Predicate&& drop) {
    int kept = 0;
    for (int i = 0; i < waitingCount; ++i)
      if (!drop(waiting[i])) waiting[kept++] = waiting[i];
    waitingCount = kept;
  }

  int waitingSize() const { return waitingCount; }

 private:
  void insertWaiting(const SynthEvent& event);

  juce::AbstractFifo fifo{kPostedCapacity};
  // Both sized once here; kept off the stack, which is small on some threads.
  std::vector<SynthEvent> posted = std::vector<SynthEvent>(kPostedCapacity);
  // Latest first, so the earliest is popped from the back.
  std::vector<SynthEvent> waiting = std::vector<SynthEvent>(kWaitingCapacity);
  int waitingCount = 0;
};

}  // namespace zandiro
