// The plain settings of the store and the setters with a rule of their own.
#include <algorithm>
#include <cmath>
#include <utility>

#include "model/pitch.h"
#include "state/loop_follow.h"
#include "state/store.h"

namespace zandiro {

void Store::setView(const ViewState& next) {
  // View changes are written in place and only notify observers. The equality test keeps repeated
  // identical calls, such as drag updates that do not move, from notifying.
  if (next == current.view) return;
  current.view = next;
  notifyObservers();
}

// These settings go through setInPlace, unlike the arpeggiator setters below.
void Store::setBpm(double bpm) { setInPlace(&WorkbenchState::bpm, bpm); }
void Store::setLoop(bool on) { setInPlace(&WorkbenchState::loop, on); }
void Store::setLoopBracketsEnabled(bool on) {
  setInPlace(&WorkbenchState::loopBracketsEnabled, on);
}
void Store::setAccidentals(Accidentals accidentals) {
  setInPlace(&WorkbenchState::accidentals, accidentals);
}

// The arpeggiator fields are history fields: undo brings them back.
void Store::setArpMode(ArpMode mode) { setHistoryValue(&WorkbenchState::arpMode, mode); }
// Each of these setters goes through setHistoryValue, which is what makes undo bring the value
// back.
void Store::setArpRate(ArpRate rate) { setHistoryValue(&WorkbenchState::arpRate, rate); }
void Store::setArpTriplet(bool on) { setHistoryValue(&WorkbenchState::arpTriplet, on); }
void Store::setArpDotted(bool on) { setHistoryValue(&WorkbenchState::arpDotted, on); }
void Store::setArpRetrigger(bool on) { setHistoryValue(&WorkbenchState::arpRetrigger, on); }

void Store::setMetronomeEnabled(bool on) { setInPlace(&WorkbenchState::metronomeEnabled, on); }
void Store::setSynthTime(double value) { setInPlace(&WorkbenchState::synthTime, value); }
void Store::setSynthTone(double value) { setInPlace(&WorkbenchState::synthTone, value); }
void Store::setVolume(double decibels) { setInPlace(&WorkbenchState::volume, decibels); }
void Store::setIsMuted(bool muted) { setInPlace(&WorkbenchState::isMuted, muted); }
void Store::setPreMuteVolume(double decibels) {
  setInPlace(&WorkbenchState::preMuteVolume, decibels);
}

void Store::setMidiInPort(std::optional<std::string> portId) {
  setInPlace(&WorkbenchState::midiInPortId, std::move(portId));
}
void Store::setMidiOutPort(std::optional<std::string> portId) {
  setInPlace(&WorkbenchState::midiOutPortId, std::move(portId));
}
void Store::setMidiInMode(MidiInMode mode) { setInPlace(&WorkbenchState::midiInMode, mode); }
void Store::setMidiInChannel(int channel) { setInPlace(&WorkbenchState::midiInChannel, channel); }
void Store::setMidiOutChannel(int channel) { setInPlace(&WorkbenchState::midiOutChannel, channel); }
void Store::setMidiInArmed(bool armed) { setInPlace(&WorkbenchState::midiInArmed, armed); }
void Store::setMidiError(std::optional<std::string> error) {
  setInPlace(&WorkbenchState::midiError, std::move(error));
}

void Store::setIsEditing(bool editing) { setInPlace(&WorkbenchState::isEditing, editing); }
void Store::setEditingNotes(std::vector<int> notes) {
  setInPlace(&WorkbenchState::editingNotes, std::move(notes));
}

// Only the popover changes; every other view field is copied from the current view.
void Store::setActivePopover(std::optional<Popover> popover) {
  ViewState next = current.view;
  next.activePopover = popover;
  setView(next);
}

void Store::setDraggingResize(std::optional<int> index, ResizeSide side, double deltaPx) {
  ViewState next = current.view;
  next.draggingResizeIndex = index;
  next.draggingResizeSide = side;
  next.draggingResizeDeltaPx = deltaPx;
  setView(next);
}

// The text is written to the override, not to lastAction. A pending override makes
// keySettersChangeNothing report a change, so the next key setter still commits.
void Store::setLastAction(std::string text) { setLastActionOverride(std::move(text)); }

void Store::setLastActionOverride(std::optional<std::string> text) {
  setInPlace(&WorkbenchState::lastActionOverride, std::move(text));
}

// At most one setup panel is open at a time. For example, setShowMidiSetup(true) with the audio
// panel open closes the audio panel, and any call with show false closes all four.
void Store::showOnlySetup(bool ViewState::*panel, bool show) {
  ViewState next = current.view;
  next.showAudioSetup = false;
  next.showMidiSetup = false;
  next.showLoopSetup = false;
  next.showArpSetup = false;
  next.*panel = show;
  setView(next);
}

void Store::setShowAudioSetup(bool show) { showOnlySetup(&ViewState::showAudioSetup, show); }
void Store::setShowMidiSetup(bool show) { showOnlySetup(&ViewState::showMidiSetup, show); }
void Store::setShowLoopSetup(bool show) { showOnlySetup(&ViewState::showLoopSetup, show); }
void Store::setShowArpSetup(bool show) { showOnlySetup(&ViewState::showArpSetup, show); }

void Store::setOpenCardMenuIndex(std::optional<int> index) {
  ViewState next = current.view;
  next.openCardMenuIndex = index;
  // Opening a card menu sets the Card popover. Closing it clears the active popover, whichever
  // popover that was.
  next.activePopover = index ? std::optional(Popover::Card) : std::nullopt;
  setView(next);
}

void Store::setMidiTrigger(int index, bool on) {
  std::vector<int> held = current.midiTriggered;
  if (on) {
    // The list acts as a set: an index already held is not added twice, and `std::erase` removes
    // every copy when it is released.
    if (std::ranges::find(held, index) == held.end()) held.push_back(index);
  } else {
    std::erase(held, index);
  }
  setInPlace(&WorkbenchState::midiTriggered, std::move(held));
}

void Store::setLocked(const std::vector<bool>& flags) {
  WorkbenchState next = current;
  // The flags passed in are fitted to the chord count before they are stored.
  next.locked = locksFor(flags, current.progression.size());
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::setLengthLocked(const std::vector<bool>& flags) {
  WorkbenchState next = current;
  next.lengthLocked = locksFor(flags, current.progression.size());
  commit(std::move(next), {.writes = HistoryWrite::Lists});
}

void Store::setLoopRange(double start, double end) {
  // NaN is refused before std::clamp, which cannot place it within a range.
  if (std::isnan(start) || std::isnan(end)) return;
  const double total = totalBeats(current.progression);
  // Limited before rounding, so no value can overflow the whole number.
  const int loopStart = roundHalfUp(std::clamp(start, 0.0, total));
  // The end is limited to the range from the start to the total, so it is never below the start.
  // For example, with 16 beats, start −3 and end 20 give 0 and 16, and start 20 with end 5 gives
  // 16 and 16.
  const int loopEnd = roundHalfUp(std::clamp(end, static_cast<double>(loopStart), total));
  // If nothing changed, it returns without a change notice.
  if (loopStart == current.loopStart && loopEnd == current.loopEnd) return;
  // Written in place: dragging a bracket calls this at every pointer move.
  current.loopStart = loopStart;
  current.loopEnd = loopEnd;
  changedInPlace();
}

void Store::loopSelected() {
  const Progression& chords = current.progression;
  std::optional<int> start;
  std::optional<int> end;
  // The loop spans from the earliest start to the latest end among the selected chords, gaps
  // included. For example, with three four-beat chords starting at 0, 4 and 8, selecting {0, 2}
  // loops 0 to 12, so chord 1 plays too.
  for (int index : current.selected) {
    if (index < 0 || index >= static_cast<int>(chords.size())) continue;
    const int chordStart = startBeatOf(chords, static_cast<size_t>(index));
    const int chordEnd = chordStart + durationOf(chords[static_cast<size_t>(index)]);
    start = std::min(start.value_or(chordStart), chordStart);
    end = std::max(end.value_or(chordEnd), chordEnd);
  }
  // If no selected index holds a chord, nothing changes.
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
