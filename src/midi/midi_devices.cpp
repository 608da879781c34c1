/*
 * Holds the current MIDI access and sends chord messages to its outputs. requestMidiAccess
 * replaces the access only when the request succeeds. Every send first looks up its port through
 * output(), so a send with no access or an unknown port id returns without sending. Chords become
 * note numbers clamped to 0..127 through midiNotesOf, and timed note-offs are stamped against the
 * timers' clock.
 */
#include "midi/midi_devices.h"

#include <utility>

#include "midi/midi_messages.h"

namespace zandiro {

MidiDevices::MidiDevices(MidiAccessRequest request, MidiTimers& timers)
    : request(std::move(request)), timers(timers) {}

CommandAnswer<std::vector<MidiPortInfo>> MidiDevices::requestMidiAccess() {
  using Answer = CommandAnswer<std::vector<MidiPortInfo>>;
  // An empty request function means no MIDI at all; the answer is the not-supported text and the
  // access is left as it was.
  if (!request) return Answer::failure(std::string(kMidiNotSupported));
  auto fresh = request();
  if (!fresh.ok()) return Answer::failure(fresh.error());
  // Replaced only after the request succeeded, so a failure keeps the previous access and its
  // ports.
  access = std::move(fresh).value();
  return listMidiOutputs();
}

std::vector<MidiPortInfo> MidiDevices::listMidiOutputs() const {
  return access ? access->outputs.list() : std::vector<MidiPortInfo>{};
}

std::vector<MidiPortInfo> MidiDevices::listMidiInputs() const {
  return access ? access->inputs.list() : std::vector<MidiPortInfo>{};
}

void MidiDevices::sendChordTimed(std::string_view portId, const Chord& chord, double lengthMs,
                                 int channel, const UserVoicings& userVoicings) {
  auto port = output(portId);
  if (!port) return;
  // Computed once so the note-offs release exactly the notes the note-ons struck.
  const std::vector<int> notes = midiNotesOf(chord, userVoicings);
  for (int note : notes) port->send(noteOnMessage(channel, note));
  // The off time is absolute on the timers' clock: with nowMs 1000 and lengthMs 600, every
  // note-off goes to the port stamped 1600, while the note-ons go without a time.
  const double offAt = timers.nowMs() + lengthMs;
  for (int note : notes) port->send(noteOffMessage(channel, note), offAt);
}

void MidiDevices::sendChordOn(std::string_view portId, const Chord& chord, int channel,
                              const UserVoicings& userVoicings) {
  if (auto port = output(portId))
    for (int note : midiNotesOf(chord, userVoicings)) port->send(noteOnMessage(channel, note));
}

void MidiDevices::sendChordOff(std::string_view portId, const Chord& chord, int channel,
                               const UserVoicings& userVoicings) {
  if (auto port = output(portId))
    for (int note : midiNotesOf(chord, userVoicings)) port->send(noteOffMessage(channel, note));
}

void MidiDevices::sendAllNotesOff(std::string_view portId, int channel) {
  if (auto port = output(portId)) port->send(allNotesOffMessage(channel));
}

void MidiDevices::clearPendingOutput(std::string_view portId) {
  if (auto port = output(portId)) port->clear();
}

// Looked up afresh on each send, so a port missing from the current access yields null and the
// caller returns quietly.
std::shared_ptr<MidiOutputPort> MidiDevices::output(std::string_view portId) const {
  return access ? access->outputs.find(portId) : nullptr;
}

}  // namespace zandiro
