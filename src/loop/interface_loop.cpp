/*
 * Keeps the interface thread's timers in two maps that stay in step. timers is ordered by due time
 * and then id, so timers due at the same time run in creation order. dueTimes is keyed by id, so
 * cancel and isPending need no search. Work from other threads goes to an inbox guarded by a
 * mutex, which is the only state shared between threads.
 */
#include "loop/interface_loop.h"

#include <chrono>

namespace zandiro {

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

InterfaceLoop::InterfaceLoop(Clock clock) : clock(std::move(clock)) {}

InterfaceLoop::TimerId InterfaceLoop::callAfter(double delaySeconds,
                                                std::function<void()> callback) {
  // Ids start at 1, so 0 is never issued.
  const TimerId id = ++lastId;
  const double due = now() + delaySeconds;
  timers.emplace(std::make_pair(due, id), std::move(callback));
  dueTimes.emplace(id, due);
  return id;
}

void InterfaceLoop::cancel(TimerId id) {
  const auto found = dueTimes.find(id);
  if (found == dueTimes.end()) return;
  timers.erase({found->second, id});
  dueTimes.erase(found);
}

bool InterfaceLoop::isPending(TimerId id) const { return dueTimes.contains(id); }

void InterfaceLoop::post(std::function<void()> work) {
  const std::lock_guard lock(inboxLock);
  inbox.push_back(std::move(work));
}

void InterfaceLoop::runDue() {
  std::vector<std::function<void()>> posted;
  {
    const std::lock_guard lock(inboxLock);
    // The inbox is emptied under the lock and its work is run outside it, so posted work may post
    // more; that new work waits for the next runDue.
    posted.swap(inbox);
  }
  for (auto& work : posted) work();

  const double time = now();
  while (!timers.empty() && timers.begin()->first.first <= time) {
    const auto next = timers.begin();
    // The entry is removed before the call, so a callback may cancel or add timers. A timer it
    // adds that is already due by `time` runs in this same pass.
    auto callback = std::move(next->second);
    dueTimes.erase(next->first.second);
    timers.erase(next);
    callback();
  }
}

}  // namespace zandiro
