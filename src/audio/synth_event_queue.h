#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "audio/synth_event.h"

namespace zandiro {

// Carries events from the interface thread to the audio thread through a
// fixed-size lock-free FIFO, and keeps the ones not yet due in time order.
// One thread posts, one thread collects; neither allocates nor waits.
class SynthEventQueue {
 public:
  // Both lists hold many times the worst case of live playback (a full chord
  // of 32 notes struck on every 1/32 triplet step at the fastest tempo, with
  // the metronome, over the scheduler's look-ahead and a stalled interface);
  // a test plays that case and counts what the queue ever held.
  static constexpr int kPostedCapacity = 1024;
  static constexpr int kWaitingCapacity = 4096;
  // Room in the FIFO that only releases may take: a lost note-off is a stuck
  // note, a lost note-on only a missing one.
  static constexpr int kReleaseReserve = 128;

  // Interface thread. False when the event is dropped: the FIFO is full, or a
  // note-on would eat into the room kept for releases.
  bool post(const SynthEvent& event);

  // Audio thread: moves the posted events in among the waiting ones, calling
  // `onArrival` for each first. Events due on the same sample keep the order
  // they were posted in. A full waiting list makes room for a release by
  // dropping the latest note-on, and drops an arriving note-on.
  template <class OnArrival>
  void collect(OnArrival&& onArrival) {
    const int ready = fifo.getNumReady();
    highestPosted = std::max(highestPosted, ready);
    const auto scope = fifo.read(ready);
    scope.forEach([&](int index) {
      onArrival(posted[index]);
      insertWaiting(posted[index]);
    });
  }

  // Audio thread: an event made on the audio thread itself joins the waiting
  // ones, with the same room rules as a collected one.
  void insertWaiting(const SynthEvent& event);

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

  // Events lost so far, by either thread; zero in everything the workbench plays.
  int droppedCount() const { return dropped.load(std::memory_order_relaxed); }
  // The most events found posted at one collect, and the most the waiting
  // list has held (read on the audio thread, or when it is idle).
  int highestPostedCount() const { return highestPosted; }
  int highestWaitingCount() const { return highestWaiting; }
  int waitingSize() const { return waitingCount; }

 private:
  void countDrop() { dropped.fetch_add(1, std::memory_order_relaxed); }

  juce::AbstractFifo fifo{kPostedCapacity};
  // Both sized once here; kept off the stack, which is small on some threads.
  std::vector<SynthEvent> posted = std::vector<SynthEvent>(kPostedCapacity);
  // Latest first, so the earliest is popped from the back.
  std::vector<SynthEvent> waiting = std::vector<SynthEvent>(kWaitingCapacity);
  int waitingCount = 0;
  int highestPosted = 0;
  int highestWaiting = 0;
  std::atomic<int> dropped{0};
};

}  // namespace zandiro
