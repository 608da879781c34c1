#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace zandiro {

// Tasks waiting for their time, for timer services whose owner runs them:
// by due time, and in the order added when due together.
class TaskQueue {
 public:
  void add(double dueMs, std::function<void()> task) {
    tasks.emplace(std::pair(dueMs, nextOrder++), std::move(task));
  }

  std::optional<double> nextDueMs() const {
    if (tasks.empty()) return std::nullopt;
    return tasks.begin()->first.first;
  }

  // Runs the earliest task if it is due by `nowMs`; false when none is.
  bool runNextDue(double nowMs) {
    if (tasks.empty() || tasks.begin()->first.first > nowMs) return false;
    auto task = std::move(tasks.begin()->second);
    tasks.erase(tasks.begin());
    task();  // may add tasks
    return true;
  }

  size_t size() const { return tasks.size(); }

 private:
  std::map<std::pair<double, uint64_t>, std::function<void()>> tasks;
  uint64_t nextOrder = 0;
};

}  // namespace zandiro
