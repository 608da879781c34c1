#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "state/session_writer.h"

namespace zandiro::store_test {

// The interface thread's timers on a clock the test moves by hand.
class ManualTimers {
 public:
  CallAfter callAfter() {
    return [this](double delaySeconds, std::function<void()> task) {
      tasks.emplace(std::make_pair(clock + delaySeconds, ++order), std::move(task));
    };
  }

  // Moves the clock on, running every task that falls due on the way in
  // time order; a task may set new ones.
  void advance(double seconds) {
    const double until = clock + seconds;
    while (!tasks.empty() && tasks.begin()->first.first <= until) {
      auto first = tasks.begin();
      clock = first->first.first;
      std::function<void()> task = std::move(first->second);
      tasks.erase(first);
      task();
    }
    clock = until;
  }

  double now() const { return clock; }
  bool idle() const { return tasks.empty(); }

 private:
  double clock = 0;
  uint64_t order = 0;
  std::multimap<std::pair<double, uint64_t>, std::function<void()>> tasks;
};

}  // namespace zandiro::store_test
