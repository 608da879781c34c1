/*
 * Derives transport-bar decisions from a WorkbenchState: which settings panel is shown, whether
 * the loop spans the whole progression, the loop range label, and whether MIDI ports are worth
 * listing.
 */
#include "ui/header/transport_rules.h"

namespace zandiro {

TransportPanel openTransportPanel(const WorkbenchState& state) {
  if (state.view.showLoopSetup) return TransportPanel::Loop;
  if (state.view.showArpSetup) return TransportPanel::Arp;
  if (state.view.showAudioSetup) return TransportPanel::Audio;
  if (state.view.showMidiSetup) return TransportPanel::Midi;
  return TransportPanel::None;
}

int progressionBeats(const Progression& progression) {
  int beats = 0;
  for (const Chord& chord : progression) beats += durationOf(chord);
  return beats;
}

bool loopCoversProgression(const WorkbenchState& state) {
  // For example, chords of 4, 4 and 8 beats sum to 16, so only a 0 to 16 loop counts as covering.
  return state.loopStart == 0 && state.loopEnd == progressionBeats(state.progression);
}

std::string loopRangeText(const WorkbenchState& state) {
  return "Start: " + std::to_string(state.loopStart) + " — End: " + std::to_string(state.loopEnd);
}

bool wantsMidiPortDiscovery(const WorkbenchState& state) {
  return state.midiInPortId.has_value() || state.midiOutPortId.has_value() ||
         state.view.showMidiSetup;
}

}  // namespace zandiro
