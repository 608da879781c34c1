#pragma once

#include <functional>

namespace zandiro {

// The interface thread's clock and timers, as MIDI timing uses them. Tests
// give a virtual one, so delayed sends are checked without waiting.
class MidiTimers {
 public:
  virtual ~MidiTimers() = default;
  // The high-resolution clock in milliseconds: MIDI timestamps are on it.
  virtual double nowMs() const = 0;
  // Runs `task` on the interface thread once `delayMs` have passed.
  virtual void callAfter(double delayMs, std::function<void()> task) = 0;
};

}  // namespace zandiro
