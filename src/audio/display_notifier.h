#pragma once

#include <functional>
#include <map>

namespace zandiro {

// Holds interface updates until the display frame at which the sound they
// belong to is heard. A callback runs at the first frame at which the audio
// clock has reached its time less the anticipation, and is dropped when that
// frame comes more than the expiry after its time (the window was hidden, say).
class DisplayNotifier {
 public:
  static constexpr double kAnticipationSeconds = 0.008;
  static constexpr double kExpirySeconds = 0.25;

  explicit DisplayNotifier(std::function<double()> audioClock);

  void queue(double audioTime, std::function<void()> callback);

  // Called on every display frame (the window ties it to the screen refresh).
  void displayFrame();

  int waitingCount() const { return static_cast<int>(waiting.size()); }

 private:
  std::function<double()> audioClock;
  std::multimap<double, std::function<void()>> waiting;  // same times keep their order
};

}  // namespace zandiro
