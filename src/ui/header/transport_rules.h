#pragma once

#include <string>

#include "engine/chord_notes.h"
#include "state/workbench_state.h"

namespace zandiro {

// The settings panel the transport bar shows in place of its idle controls;
// with several flags set the first in this order wins.
enum class TransportPanel { None, Loop, Arp, Audio, Midi };
TransportPanel openTransportPanel(const WorkbenchState& state);

// The sum of all chord lengths in beats.
int progressionBeats(const Progression& progression);

// The loop runs from the first beat to the last.
bool loopCoversProgression(const WorkbenchState& state);

// "Start: 0 — End: 16".
std::string loopRangeText(const WorkbenchState& state);

// Port lists are worth fetching only once MIDI is in use or being set up.
bool wantsMidiPortDiscovery(const WorkbenchState& state);

}  // namespace zandiro
