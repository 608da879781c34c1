#include "ui/timeline/frame_ticker.h"

namespace zandiro {

FrameTicker::FrameTicker(InterfaceLoop& loop, std::function<bool()> onFrame)
    : loop(loop), onFrame(std::move(onFrame)) {}

FrameTicker::~FrameTicker() { stop(); }

void FrameTicker::start() {
  if (timer == 0) schedule();
}

void FrameTicker::stop() {
  if (timer != 0) loop.cancel(timer);
  timer = 0;
}

void FrameTicker::schedule() {
  timer = loop.callAfter(kFrameSeconds, [this] {
    timer = 0;
    // The frame may have started the ticker again itself.
    if (onFrame() && timer == 0) schedule();
  });
}

}  // namespace zandiro
