#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace zandiro {

// The run clock: seconds from the start of a playback run, laid on the audio
// clock when the transport starts. Events sit at run times, once or repeating;
// the scheduler hands each one the exact audio time it is due, a little ahead
// of that time, and the event schedules its sound at that time.
class Transport {
 public:
  using EventId = std::uint64_t;  // 0 = no event
  using Event = std::function<void(double audioTime)>;

  EventId scheduleOnce(double runTime, Event event);
  EventId scheduleRepeat(double firstRunTime, double interval, Event event);
  void clear(EventId id);
  void cancelAll();

  // Run time 0 falls on `audioTime`.
  void start(double audioTime);
  // Back to run time 0; nothing is handed out until the next start.
  void stop();
  bool isStarted() const { return started; }
  double startAudioTime() const { return origin; }
  bool hasEvents() const { return !entries.empty(); }

  // Interface thread: calls, in time order, every event due before `horizon`
  // on the audio clock, including the ones those calls schedule.
  void dispatchUntil(double horizon);

 private:
  struct Entry {
    Event event;
    double firstRunTime = 0;
    double interval = 0;  // 0 = once
    std::int64_t calls = 0;
  };

  void queueNext(EventId id, const Entry& entry);

  std::map<EventId, Entry> entries;
  std::map<std::pair<double, EventId>, EventId> timeline;  // (run time, id)
  std::map<EventId, double> queuedAt;
  EventId lastId = 0;
  bool started = false;
  double origin = 0;
};

}  // namespace zandiro
