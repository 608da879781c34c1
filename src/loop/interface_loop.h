#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace zandiro {

// Seconds on the steady clock.
double steadySeconds();

// The timers of the interface thread and its inbox for work handed over from
// other threads. Whoever owns the interface thread calls runDue often (the
// window from a short timer, the command line from its wait loop, tests after
// moving their virtual clock), so the playback code never touches a platform
// timer and runs the same everywhere.
class InterfaceLoop {
 public:
  using Clock = std::function<double()>;
  using TimerId = std::uint64_t;  // 0 = no timer

  explicit InterfaceLoop(Clock clock = steadySeconds);

  double now() const { return clock(); }

  // Interface thread: runs `callback` once, `delaySeconds` from now.
  TimerId callAfter(double delaySeconds, std::function<void()> callback);
  void cancel(TimerId id);
  bool isPending(TimerId id) const;

  // Any thread: runs `work` on the interface thread at the next runDue.
  void post(std::function<void()> work);

  // Interface thread: the work posted so far, then every timer due by now, in
  // time order.
  void runDue();

 private:
  Clock clock;
  std::map<std::pair<double, TimerId>, std::function<void()>> timers;
  std::map<TimerId, double> dueTimes;
  TimerId lastId = 0;
  std::mutex inboxLock;
  std::vector<std::function<void()>> inbox;
};

}  // namespace zandiro
