#pragma once

#include <cstdint>
#include <optional>

#include "audio/playback_scheduler.h"

namespace zandiro {

// What a plugin host's play head says at the start of a block; any of it may
// be missing.
struct HostReading {
  bool playing = false;
  std::optional<double> bpm;
  std::optional<double> ppq;                  // quarter notes from the timeline's start
  std::optional<std::int64_t> timeInSamples;  // the timeline's frame
};

// Turns what the host says, block by block, into where its transport stands.
// Hosts differ: most say where they are on every block; LV2 hosts send a
// position only when the transport changes (a block with none means "as
// before, rolled on"), and others repeat the last position they sent while
// they roll on. Either way a rolling transport is moved on here by the
// blocks since. A frame without a beat counts beats from frame 0 at the
// host's tempo. Audio thread only; never allocates.
class HostPositionTracker {
 public:
  // `reading`: none when the host said nothing for this block.
  HostTransport next(const std::optional<HostReading>& reading, int blockSamples,
                     double sampleRate);

 private:
  HostReading last;
  bool rolled = false;    // the last block followed a rolling host
  double movedOnPpq = 0;  // where this block starts if the host has said nothing new
  double bpm = 120;
};

}  // namespace zandiro
