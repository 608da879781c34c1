#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "audio/sound_engine.h"
#include "engine/arpeggio.h"
#include "engine/note_schedule.h"

namespace zandiro {

// A chord held down on a card, a key or a MIDI trigger: a block chord, or an
// endless arpeggio with the settings of the moment it starts, until released.
class ChordAudition {
 public:
  explicit ChordAudition(SoundEngine& engine);
  ~ChordAudition();
  ChordAudition(const ChordAudition&) = delete;
  ChordAudition& operator=(const ChordAudition&) = delete;

  // An empty list stops the audition.
  void auditionNotes(std::vector<int> notes);
  // Releases every chord-voice note, a playing run's included.
  void stopAudition();

  bool isArpeggiating() const { return stepTimer != 0; }

 private:
  void begin(std::vector<int> notes);
  void step();
  void cancelStepTimer();

  SoundEngine& engine;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // Counts requests, so one still waiting for the engine to start is dropped
  // when a release or a newer request came first.
  std::uint64_t generation = 0;
  InterfaceLoop::TimerId stepTimer = 0;
  std::vector<int> notes;
  std::optional<NoteSchedule> schedule;  // one endless chord
  double stepSeconds = 0;
  double nextStepTime = 0;
};

}  // namespace zandiro
