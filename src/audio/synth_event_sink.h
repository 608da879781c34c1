#pragma once

#include "audio/synth_event.h"

namespace zandiro {

// Where the audio thread's own events go: straight into the renderer's
// waiting list, with no queue between them.
class SynthEventSink {
 public:
  virtual ~SynthEventSink() = default;
  // Audio thread only. Never allocates.
  virtual void schedule(const SynthEvent& event) = 0;
};

}  // namespace zandiro
