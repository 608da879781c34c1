// The plain settings of the store and the setters with a rule of their own.
#include <algorithm>
#include <cmath>
#include <utility>

#include "model/pitch.h"
#include "state/loop_follow.h"
#include "state/store.h"

namespace zandiro {

void Store::setBpm(double bpm) {
  WorkbenchState next = current;
  next.bpm = bpm;
  commit(std::move(next), {});
}

void Store::setLoop(bool on) {
  WorkbenchState next = current;
  next.loop = on;
  commit(std::move(next), {});
}

void Store::setLoopBracketsEnabled(bool on) {
  WorkbenchState next = current;
  next.loopBracketsEnabled = on;
  commit(std::move(next), {});
}

void Store::setAccidentals(Accidentals accidentals) {
  WorkbenchState next = current;
  next.accidentals = accidentals;
  commit(std::move(next), {});
}

// The arpeggiator fields are history fields: undo brings them back.
void Store::setArpMode(ArpMode mode) {
  WorkbenchState next = current;
  next.arpMode = mode;
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

void Store::setArpRate(ArpRate rate) {
  WorkbenchState next = current;
  next.arpRate = rate;
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

void Store::setArpTriplet(bool on) {
  WorkbenchState next = current;
  next.arpTriplet = on;
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

void Store::setArpDotted(bool on) {
  WorkbenchState next = current;
  next.arpDotted = on;
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

void Store::setArpRetrigger(bool on) {
  WorkbenchState next = current;
  next.arpRetrigger = on;
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

void Store::setMetronomeEnabled(bool on) {
  WorkbenchState next = current;
  next.metronomeEnabled = on;
  commit(std::move(next), {});
}

void Store::setSynthTime(double value) {
  WorkbenchState next = current;
  next.synthTime = value;
  commit(std::move(next), {});
}

void Store::setSynthTone(double value) {
  WorkbenchState next = current;
  next.synthTone = value;
  commit(std::move(next), {});
}

void Store::setVolume(double decibels) {
  WorkbenchState next = current;
  next.volume = decibels;
  commit(std::move(next), {});
}

void Store::setIsMuted(bool muted) {
  WorkbenchState next = current;
  next.isMuted = muted;
  commit(std::move(next), {});
}

void Store::setPreMuteVolume(double decibels) {
  WorkbenchState next = current;
  next.preMuteVolume = decibels;
  commit(std::move(next), {});
}

void Store::setMidiInPort(std::optional<std::string> portId) {
  WorkbenchState next = current;
  next.midiInPortId = std::move(portId);
  commit(std::move(next), {});
}

void Store::setMidiOutPort(std::optional<std::string> portId) {
  WorkbenchState next = current;
  next.midiOutPortId = std::move(portId);
  commit(std::move(next), {});
}

void Store::setMidiInMode(MidiInMode mode) {
  WorkbenchState next = current;
  next.midiInMode = mode;
  commit(std::move(next), {});
}

void Store::setMidiInChannel(int channel) {
  WorkbenchState next = current;
  next.midiInChannel = channel;
  commit(std::move(next), {});
}

void Store::setMidiOutChannel(int channel) {
  WorkbenchState next = current;
  next.midiOutChannel = channel;
  commit(std::move(next), {});
}

void Store::setMidiInArmed(bool armed) {
  WorkbenchState next = current;
  next.midiInArmed = armed;
  commit(std::move(next), {});
}

void Store::setMidiError(std::optional<std::string> error) {
  WorkbenchState next = current;
  next.midiError = std::move(error);
  commit(std::move(next), {});
}

void Store::setIsEditing(bool editing) {
  WorkbenchState next = current;
  next.isEditing = editing;
  commit(std::move(next), {});
}

void Store::setEditingNotes(std::vector<int> notes) {
  WorkbenchState next = current;
  next.editingNotes = std::move(notes);
  commit(std::move(next), {});
}

void Store::setActivePopover(std::optional<Popover> popover) {
  WorkbenchState next = current;
  next.activePopover = popover;
  commit(std::move(next), {});
}

void Store::setDraggingResize(std::optional<int> index, ResizeSide side, double deltaPx) {
  WorkbenchState next = current;
  next.draggingResizeIndex = index;
  next.draggingResizeSide = side;
  next.draggingResizeDeltaPx = deltaPx;
  commit(std::move(next), {});
}

void Store::setLastAction(std::string text) { setLastActionOverride(std::move(text)); }

void Store::setLastActionOverride(std::optional<std::string> text) {
  WorkbenchState next = current;
  next.lastActionOverride = std::move(text);
  commit(std::move(next), {});
}

void Store::showOnlySetup(bool WorkbenchState::*panel, bool show) {
  WorkbenchState next = current;
  next.showAudioSetup = false;
  next.showMidiSetup = false;
  next.showLoopSetup = false;
  next.showArpSetup = false;
  next.*panel = show;
  commit(std::move(next), {});
}

void Store::setShowAudioSetup(bool show) { showOnlySetup(&WorkbenchState::showAudioSetup, show); }
void Store::setShowMidiSetup(bool show) { showOnlySetup(&WorkbenchState::showMidiSetup, show); }
void Store::setShowLoopSetup(bool show) { showOnlySetup(&WorkbenchState::showLoopSetup, show); }
void Store::setShowArpSetup(bool show) { showOnlySetup(&WorkbenchState::showArpSetup, show); }

void Store::setOpenCardMenuIndex(std::optional<int> index) {
  WorkbenchState next = current;
  next.openCardMenuIndex = index;
  next.activePopover = index ? std::optional(Popover::Card) : std::nullopt;
  commit(std::move(next), {});
}

void Store::setMidiTrigger(int index, bool on) {
  WorkbenchState next = current;
  auto& held = next.midiTriggered;
  if (on) {
    if (std::ranges::find(held, index) == held.end()) held.push_back(index);
  } else {
    std::erase(held, index);
  }
  commit(std::move(next), {});
}

void Store::setLocked(const std::vector<bool>& flags) {
  WorkbenchState next = current;
  next.locked = locksFor(flags, current.progression.size());
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::setLengthLocked(const std::vector<bool>& flags) {
  WorkbenchState next = current;
  next.lengthLocked = locksFor(flags, current.progression.size());
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::setLoopRange(double start, double end) {
  if (std::isnan(start) || std::isnan(end)) return;
  const double total = totalBeats(current.progression);
  // Limited before rounding, so no value can overflow the whole number.
  const int loopStart = roundHalfUp(std::clamp(start, 0.0, total));
  WorkbenchState next = current;
  next.loopStart = loopStart;
  next.loopEnd = roundHalfUp(std::clamp(end, static_cast<double>(loopStart), total));
  commit(std::move(next), {});
}

void Store::loopSelected() {
  const Progression& chords = current.progression;
  std::optional<int> start;
  std::optional<int> end;
  for (int index : current.selected) {
    if (index < 0 || index >= static_cast<int>(chords.size())) continue;
    const int chordStart = startBeatOf(chords, static_cast<size_t>(index));
    const int chordEnd = chordStart + durationOf(chords[static_cast<size_t>(index)]);
    start = std::min(start.value_or(chordStart), chordStart);
    end = std::max(end.value_or(chordEnd), chordEnd);
  }
  if (!start) return;
  WorkbenchState next = current;
  next.loopStart = *start;
  next.loopEnd = *end;
  next.loop = true;
  next.loopBracketsEnabled = true;
  const size_t n = current.selected.size();
  next.lastAction =
      n == 1 ? "Looped selection (1 chord)" : "Looped selection (" + std::to_string(n) + " chords)";
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

}  // namespace zandiro
