/*
 * Asks the devices for MIDI access, records the outcome as the store's MIDI error, and returns the
 * input and output lists, filling in the first port of each when the store has none chosen.
 */
#include "midi/midi_port_refresh.h"

#include <string>

namespace zandiro {

MidiPortLists refreshMidiPorts(Store& store, MidiDevices& devices) {
  auto outputs = devices.requestMidiAccess();
  if (!outputs.ok()) {
    // Only the missing-MIDI text is worded for the user.
    store.setMidiError(devices.isMidiSupported() ? std::string(kMidiUnavailable) : outputs.error());
    return {};
  }
  MidiPortLists lists{devices.listMidiInputs(), devices.listMidiOutputs()};
  // This is cleared only after access succeeds, so an error left by an earlier failed refresh goes
  // away once MIDI is reachable again.
  store.setMidiError(std::nullopt);
  if (!lists.outputs.empty() && !store.state().midiOutPortId)
    store.setMidiOutPort(lists.outputs.front().id);
  if (!lists.inputs.empty() && !store.state().midiInPortId)
    store.setMidiInPort(lists.inputs.front().id);
  return lists;
}

}  // namespace zandiro
