#pragma once

#include "midi/midi_port_service.h"
#include "midi/timer_service.h"

namespace zandiro {

// The application's timers: JUCE timers on the message (interface) thread
// and JUCE's high-resolution millisecond counter.
class MessageThreadTimers : public TimerService {
 public:
  double nowMs() const override;
  void callAfter(double delayMs, std::function<void()> task) override;
};

// Arriving MIDI messages reach the "midi://message" listeners on the message
// thread: each batch the MIDI threads queue posts one delivery there.
void deliverMidiOnMessageThread(MidiPortService& service);

}  // namespace zandiro
