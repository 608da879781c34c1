#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chord_notes.h"
#include "midi/command_answer.h"
#include "midi/midi_access.h"
#include "midi/midi_timers.h"
#include "state/notification_names.h"

namespace zandiro {

inline constexpr std::string_view kMidiNotSupported = "Web MIDI is not supported in this browser";

// Asks the environment for MIDI access; in the desktop application this is
// requestNativeMidiAccess.
using MidiAccessRequest = std::function<CommandAnswer<std::shared_ptr<MidiAccess>>()>;

// The workbench's way to MIDI: the current access and sending chords to one
// of its outputs. Sends to a port id the current access does not have do
// nothing, so a vanished port never interrupts playback. Channels are 0..15.
class MidiDevices {
 public:
  // An empty request means the environment has no MIDI at all.
  MidiDevices(MidiAccessRequest request, MidiTimers& timers);

  bool isMidiSupported() const { return static_cast<bool>(request); }
  // A fresh access becomes the current one; answers its outputs. A failed
  // request keeps the access there was.
  CommandAnswer<std::vector<MidiPortInfo>> requestMidiAccess();
  std::vector<MidiPortInfo> listMidiOutputs() const;
  std::vector<MidiPortInfo> listMidiInputs() const;
  std::shared_ptr<MidiAccess> currentAccess() const { return access; }

  // Note-ons now, note-offs `lengthMs` later. A chord sounds with the user
  // voicings given; a note-off must be given the same ones as its note-on.
  void sendChordTimed(std::string_view portId, const Chord& chord, double lengthMs = 600,
                      int channel = 0, const UserVoicings& userVoicings = {});
  void sendChordOn(std::string_view portId, const Chord& chord, int channel = 0,
                   const UserVoicings& userVoicings = {});
  void sendChordOff(std::string_view portId, const Chord& chord, int channel = 0,
                    const UserVoicings& userVoicings = {});
  void sendAllNotesOff(std::string_view portId, int channel = 0);
  void clearPendingOutput(std::string_view portId);

 private:
  std::shared_ptr<MidiOutputPort> output(std::string_view portId) const;

  MidiAccessRequest request;
  MidiTimers& timers;
  std::shared_ptr<MidiAccess> access;
};

}  // namespace zandiro
