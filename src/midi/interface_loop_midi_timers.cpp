/*
 * Adapts the interface loop to MIDI timing by converting its seconds to milliseconds, and routes
 * the port service's wake through the loop's thread-safe post.
 */
#include "midi/interface_loop_midi_timers.h"

#include <utility>

namespace zandiro {

double InterfaceLoopMidiTimers::nowMs() const { return loop.now() * 1000.0; }

void InterfaceLoopMidiTimers::callAfter(double delayMs, std::function<void()> task) {
  loop.callAfter(delayMs / 1000.0, std::move(task));
}

void deliverMidiOnInterfaceLoop(MidiPortService& service, InterfaceLoop& loop) {
  // service and loop are captured by reference, so both must outlive the wake.
  service.inbox().setWake(
      [&service, &loop] { loop.post([&service] { service.deliverMessages(); }); });
}

}  // namespace zandiro
