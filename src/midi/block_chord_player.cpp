/*
 * Schedules a whole progression at once. Each chord gets one timer at its cumulative start time,
 * and one more timer after the last chord silences the channel and reports the end.
 */
#include "midi/block_chord_player.h"

#include <memory>
#include <utility>

#include "midi/midi_playback_output.h"

namespace zandiro {

void scheduleBlockChords(MidiDevices& devices, MidiTimers& timers, const std::string& portId,
                         const Progression& progression, double bpm, int channel,
                         std::function<void(size_t index)> onChord, std::function<void()> onEnd) {
  // Shared by the timers, which may outlive the caller's copies.
  auto chords = std::make_shared<const Progression>(progression);
  // onChord is shared through one pointer, not copied into every chord's timer, and it is only
  // called when it is set.
  auto heard = std::make_shared<std::function<void(size_t)>>(std::move(onChord));
  double startMs = 0;
  for (size_t i = 0; i < chords->size(); ++i) {
    // devices is held by reference, so it must outlive the last timer.
    timers.callAfter(startMs, [&devices, portId, chords, heard, bpm, channel, i] {
      const Chord& chord = (*chords)[i];
      devices.sendChordTimed(portId, chord, midiNoteLengthMs(chord, bpm), channel);
      if (*heard) (*heard)(i);
    });
    // Start times add up each chord's duration at the given bpm: a duration of 4 at 120 bpm moves
    // the next start by 2000 ms.
    startMs += durationOf((*chords)[i]) * 60000.0 / bpm;
  }
  // With an empty progression, this timer is the only one and it runs at 0 ms.
  timers.callAfter(startMs, [&devices, portId, channel, onEnd = std::move(onEnd)] {
    devices.sendAllNotesOff(portId, channel);
    if (onEnd) onEnd();
  });
}

}  // namespace zandiro
