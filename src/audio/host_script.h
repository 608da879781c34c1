#pragma once

#include <memory>

#include "audio/playback_script.h"
#include "state/workbench_state.h"

namespace zandiro {

// What a plugin instance plays while the host's transport rolls: the
// progression as it is now, over the loop brackets when they are on, else
// over the whole progression, always looping, with the notes the MIDI file
// holds. The host's tempo replaces the script's own.
PlaybackScript hostScriptOf(const WorkbenchState& state);

// Whether two scripts play the same notes over the same range.
bool samePlay(const PlaybackScript& a, const PlaybackScript& b);

}  // namespace zandiro
