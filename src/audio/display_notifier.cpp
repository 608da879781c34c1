#include "audio/display_notifier.h"

#include <utility>
#include <vector>

namespace zandiro {

DisplayNotifier::DisplayNotifier(std::function<double()> audioClock)
    : audioClock(std::move(audioClock)) {}

void DisplayNotifier::queue(double audioTime, std::function<void()> callback) {
  waiting.emplace(audioTime, std::move(callback));
}

void DisplayNotifier::displayFrame() {
  const double now = audioClock();
  // Taken out first: a callback may queue another, which waits for the next frame.
  std::vector<std::pair<double, std::function<void()>>> due;
  while (!waiting.empty() && waiting.begin()->first - kAnticipationSeconds <= now) {
    due.emplace_back(waiting.begin()->first, std::move(waiting.begin()->second));
    waiting.erase(waiting.begin());
  }
  for (auto& [time, callback] : due)
    if (now - time <= kExpirySeconds) callback();
}

}  // namespace zandiro
