#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/arpeggio.h"
#include "engine/note_schedule.h"

namespace zandiro {

// Which playback run a report or a stop belongs to; a newer run holds a
// larger token.
using RunToken = std::uint64_t;
// The run a plugin host's transport plays; no run started by Play reaches it.
inline constexpr RunToken kHostRunToken = std::numeric_limits<RunToken>::max();

// Everything a playback run plays, captured at Play and never changed after:
// the audio thread walks it while the interface thread goes on editing.
struct PlaybackScript {
  RunToken token = 0;
  std::vector<std::vector<int>> chordNotes;  // parallel to spans
  std::vector<ChordSpan> spans;
  double bpm = 120;
  bool loop = false;
  BeatRange range;
  ScheduleOptions options;
  // Run time 0 on the audio clock, where the sound before it is let go.
  double startSeconds = 0;
};

// The settings a run reads live, step by step, rather than at Play.
struct LivePlaybackSettings {
  ArpSettings arp;
  bool metronome = false;

  bool operator==(const LivePlaybackSettings&) const = default;
};

// What the audio thread tells the interface thread about a run, with the
// audio-clock time the sound it belongs to is heard.
struct PlaybackReport {
  enum class Kind : std::uint8_t {
    ChordChange,  // `chord` starts sounding
    Step,         // an arpeggiator step, `beats` into `chord`
    Beat,         // a metronome beat at progression beat `beats`
    End,          // the run reached the end of its range and let go
  };
  Kind kind = Kind::Step;
  RunToken token = 0;
  double audioTime = 0;
  int chord = 0;
  double beats = 0;
};

}  // namespace zandiro
