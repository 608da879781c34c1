#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "midi/memory_midi_backend.h"
#include "midi/midi_devices.h"
#include "midi/midi_port_service.h"
#include "midi/native_midi_access.h"
#include "midi/task_queue.h"
#include "midi/timer_service.h"

namespace zandiro::midi_test {

inline MidiBytes bytes(std::initializer_list<int> values) {
  MidiBytes out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

// Time that moves only when a test moves it; due tasks run at their own time.
class VirtualTimers : public TimerService {
 public:
  double nowMs() const override { return now; }
  void callAfter(double delayMs, std::function<void()> task) override {
    tasks.add(now + delayMs, std::move(task));
  }

  void advanceBy(double ms) {
    const double until = now + ms;
    while (auto due = tasks.nextDueMs()) {
      if (*due > until) break;
      now = std::max(now, *due);
      tasks.runNextDue(now);
    }
    now = until;
  }

  size_t pendingTasks() const { return tasks.size(); }

 private:
  double now = 1000;  // not zero, so "timestamp 0" bugs show
  TaskQueue tasks;
};

// The whole MIDI path over virtual devices: the port service on an
// in-memory backend, the port-access adaptor on virtual time, and the
// workbench's MIDI devices on top.
struct MidiRig {
  std::shared_ptr<MemoryMidiBackend> backend = std::make_shared<MemoryMidiBackend>();
  MidiPortService service{backend};
  VirtualTimers timers;
  MidiDevices devices{[this] { return requestNativeMidiAccess(service, timers); }, timers};

  // What arrived on the interface thread so far goes to the listeners.
  void deliver() { service.deliverMessages(); }
};

}  // namespace zandiro::midi_test
