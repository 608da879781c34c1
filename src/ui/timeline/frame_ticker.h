#pragma once

#include <functional>

#include "loop/interface_loop.h"

namespace zandiro {

// Calls `onFrame` once a display frame on the interface loop for as long as
// it answers true; start() again once it has stopped. Every animation of the
// row runs on it, so they all follow the loop's clock.
class FrameTicker {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  FrameTicker(InterfaceLoop& loop, std::function<bool()> onFrame);
  ~FrameTicker();
  FrameTicker(const FrameTicker&) = delete;
  FrameTicker& operator=(const FrameTicker&) = delete;

  // Does nothing while running.
  void start();
  void stop();
  bool isRunning() const { return timer != 0; }

 private:
  void schedule();

  InterfaceLoop& loop;
  std::function<bool()> onFrame;
  InterfaceLoop::TimerId timer = 0;
};

}  // namespace zandiro
