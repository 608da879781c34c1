#pragma once

#include "loop/interface_loop.h"
#include "midi/midi_port_service.h"
#include "midi/midi_timers.h"

namespace zandiro {

// MIDI timing on the interface loop: its clock in milliseconds and its timers.
class InterfaceLoopMidiTimers : public MidiTimers {
 public:
  explicit InterfaceLoopMidiTimers(InterfaceLoop& loop) : loop(loop) {}

  double nowMs() const override;
  void callAfter(double delayMs, std::function<void()> task) override;

 private:
  InterfaceLoop& loop;
};

// Arriving MIDI messages reach the "midi://message" listeners on the
// interface thread: each batch the MIDI threads queue posts one delivery.
void deliverMidiOnInterfaceLoop(MidiPortService& service, InterfaceLoop& loop);

}  // namespace zandiro
