/*
 * Keeps timed callbacks by id. A second map orders (run time, id) pairs, and a third records each
 * id's queued run time so that clear can find its timeline entry. dispatchUntil takes the earliest
 * due entry, requeues a repeat or erases a one-off, then runs the callback, until it reaches the
 * horizon or the transport stops.
 */
#include "audio/transport.h"

namespace zandiro {

void Transport::queueNext(EventId id, const Entry& entry) {
  // Repeats are placed from the first time on, so they never drift.
  const double runTime = entry.firstRunTime + static_cast<double>(entry.calls) * entry.interval;
  // Ids only grow, so events due at the same run time run in the order they were scheduled.
  timeline.emplace(std::make_pair(runTime, id), id);
  queuedAt[id] = runTime;
}

Transport::EventId Transport::scheduleOnce(double runTime, Event event) {
  const EventId id = ++lastId;
  const Entry& entry = entries[id] = {std::move(event), runTime, 0, 0};
  queueNext(id, entry);
  return id;
}

Transport::EventId Transport::scheduleRepeat(double firstRunTime, double interval, Event event) {
  const EventId id = ++lastId;
  const Entry& entry = entries[id] = {std::move(event), firstRunTime, interval, 0};
  queueNext(id, entry);
  return id;
}

void Transport::clear(EventId id) {
  if (const auto at = queuedAt.find(id); at != queuedAt.end()) {
    timeline.erase({at->second, id});
    queuedAt.erase(at);
  }
  entries.erase(id);
}

void Transport::cancelAll() {
  entries.clear();
  timeline.clear();
  queuedAt.clear();
}

void Transport::start(double audioTime) {
  origin = audioTime;
  started = true;
}

void Transport::stop() {
  started = false;
  origin = 0;
}

void Transport::dispatchUntil(double horizon) {
  while (started && !timeline.empty()) {
    const auto next = timeline.begin();
    const double audioTime = origin + next->first.first;
    // Written as a negated less-than, so a NaN time also stops the loop.
    if (!(audioTime < horizon)) break;
    const EventId id = next->second;
    timeline.erase(next);
    queuedAt.erase(id);
    Entry& entry = entries.at(id);
    // The event may clear itself or everything, so it runs from a copy.
    Event event = entry.event;
    // The bookkeeping is finished before the call, so a callback that clears its own id, or
    // everything, finds consistent maps.
    if (entry.interval > 0) {
      ++entry.calls;
      queueNext(id, entry);
    } else {
      entries.erase(id);
    }
    event(audioTime);
  }
}

}  // namespace zandiro
