#pragma once

#include <functional>
#include <string>

#include "audio/playback_scheduler.h"
#include "audio/synth_event.h"

namespace zandiro {

// What the engine learns once its output is open.
struct AudioOutputStart {
  bool hasDevice = false;
  double sampleRate = 48000;
  // The chosen device's line ("JACK: system") when it could not be opened and
  // the system default plays instead; empty otherwise.
  std::string unavailableChoice;
};

// Where the engine's sound goes and whose clock it keeps: a sound device, or
// nobody on a silent clock paced in real time. Tests put a virtual clock here.
// Whatever keeps the clock also runs the playback scheduler, so live playback
// keeps time however busy the interface thread is.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Opens the output; `done` may be called later and on another thread.
  virtual void start(std::function<void(AudioOutputStart)> done) = 0;
  // The audio clock in seconds, once started.
  virtual double clockSeconds() const = 0;
  // Hands an event on to the synthesizer; false when it was not taken (no
  // device, or a full queue).
  virtual bool post(const SynthEvent& event) = 0;
  // The playback scheduler the output's clock drives: every block (or tick of
  // the silent clock) asks it for what is due, on the clock's own thread.
  virtual PlaybackScheduler& scheduler() = 0;
};

}  // namespace zandiro
