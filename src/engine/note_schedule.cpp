/*
 * Turns a progression's chord spans into arpeggiator steps, and steps into timed notes. chordSpans
 * lays the chords end to end from beat 0, and locateBeat finds the chord under a beat.
 * NoteSchedule::next hands out one step per call from one of two walks. The running walk moves a
 * cursor forward by the step length. The chord-grid walk steps through each chord's own grid. Both
 * keep their position between calls, so next must be called in order, and setArp takes effect from
 * the following step. stepSound picks which of a chord's notes a step strikes, and scheduleNotes
 * drives one pass, stretching held block chords until the next strike.
 */
#include "engine/note_schedule.h"

#include <algorithm>
#include <utility>

#include "model/pitch.h"

namespace zandiro {

namespace {

// Rounds to the nearest step but never gives fewer than one. Example: a 2-beat chord with
// 0.75-beat steps gets round(2.667) = 3 steps, while a 0.2-beat chord gets max(1, 0) = 1.
int chordGridSteps(const ChordSpan& span, double stepBeats) {
  return std::max(1, roundHalfUp((span.end - span.start) / stepBeats));
}

}  // namespace

// Each end becomes the next start, so the spans leave no gaps. Example: durations 4, 2 and 4 give
// [0,4), [4,6) and [6,10).
std::vector<ChordSpan> chordSpans(const Progression& progression) {
  std::vector<ChordSpan> spans;
  spans.reserve(progression.size());
  double start = 0;
  for (const Chord& chord : progression) {
    const double end = start + durationOf(chord);
    spans.push_back({start, end});
    start = end;
  }
  return spans;
}

// Takes the first span whose end lies more than the tolerance past `beat`. Example: with spans
// [0,4) and [4,6), beat 3.9995 lands in chord 1 at -0.0005 beats into it. With no spans at all it
// returns index 0.
BeatLocation locateBeat(std::span<const ChordSpan> spans, double beat) {
  for (size_t i = 0; i < spans.size(); ++i)
    if (beat < spans[i].end - kBeatTolerance) return {static_cast<int>(i), beat - spans[i].start};
  return {std::max(0, static_cast<int>(spans.size()) - 1), 0};
}

// lastChord starts empty, so the first running step always reports a chord change.
NoteSchedule::NoteSchedule(std::span<const ChordSpan> spans, BeatRange range,
                           const ArpSettings& arp, const ScheduleOptions& options)
    : spans(spans),
      range(range),
      options(options),
      settings(arp),
      step(stepLengthBeats(arp.rate, arp.triplet, arp.dotted)),
      cursor(range.start) {}

void NoteSchedule::setArp(const ArpSettings& arp) {
  settings = arp;
  step = stepLengthBeats(arp.rate, arp.triplet, arp.dotted);
  arpChanged = true;
}

// Only RetriggerUse::Setting defers to the arpeggiator's own switch.
bool NoteSchedule::retriggers() const {
  switch (options.retrigger) {
    case RetriggerUse::Always:
      return true;
    case RetriggerUse::Never:
      return false;
    case RetriggerUse::Setting:
      break;
  }
  return settings.retrigger;
}

// Both walks index `spans`, so an empty progression ends here before either walk runs.
std::optional<NoteStep> NoteSchedule::next() {
  if (over || spans.empty()) return std::nullopt;
  return options.grid == StepGrid::ChordGrid ? nextOnChordGrid() : nextRunning();
}

std::optional<NoteStep> NoteSchedule::nextRunning() {
  const bool retrigger = retriggers();
  const BeatLocation at = locateBeat(spans, cursor);
  NoteStep result;
  result.chord = at.chordIndex;
  result.startBeat = cursor;
  result.beatsIntoChord = at.beatsIntoChord;
  // The pattern returns to its first note on a new chord only under retrigger; without it the
  // index runs on.
  result.chordChanged = at.chordIndex != lastChord;
  if (result.chordChanged) {
    if (retrigger) patternIndex = 0;
    lastChord = at.chordIndex;
  }
  // A block chord sounds again at a chord change, at each pass's start and
  // after new settings released everything.
  const bool settingsChanged = std::exchange(arpChanged, false);
  // This exact comparison holds on the first step and after a retrigger wrap, which sets the
  // cursor to range.start exactly. After a wrap that carries an overshoot, it holds only when the
  // overshoot is zero.
  result.strikesBlock = result.chordChanged || cursor == range.start || settingsChanged;
  result.patternIndex = patternIndex;

  // With retrigger a step that would cross the chord's end or the range end
  // is cut there, so every chord change lands exactly on its beat.
  double beats = step;
  bool cut = false;
  // The distance to whichever comes first, the chord's end or the range end.
  const double untilBoundary = std::min(spans[at.chordIndex].end, range.end) - cursor;
  if (options.grid == StepGrid::LoopingChordGrid && isLastOnChordGrid(at)) {
    // The chord's last step lasts until the chord's end, shorter or longer
    // than a step, so the next chord's grid starts on its first beat.
    beats = untilBoundary;
    cut = true;
  } else if (retrigger && untilBoundary > 0 && step >= untilBoundary - kBeatTolerance) {
    beats = untilBoundary;
    cut = true;
  }
  result.beats = beats;
  // On the looping grid a step sounds for a whole step even when its slot is shorter or longer.
  result.soundBeats = options.grid == StepGrid::LoopingChordGrid ? step : beats;

  cursor += beats;
  // A cut step ends on a boundary, so the pattern restarts from its first note.
  patternIndex = cut ? 0 : patternIndex + 1;
  result.reachedEnd = cursor >= range.end - kBeatTolerance;
  if (result.reachedEnd) {
    if (!options.loop) {
      over = true;
    } else if (retrigger) {
      cursor = range.start;
      patternIndex = 0;
    } else {
      // Example: with range [0,8) and no retrigger, a cursor that reaches 8.25 starts the next
      // pass at 0.25.
      cursor = range.start + (cursor - range.end);  // the overshoot carries into the next pass
    }
  }
  return result;
}

// Example: a 2-beat chord with 0.75-beat steps has 3 steps. At 1.5 beats in, round(2) = 2 >= 2, so
// the step is the last one; at 0.75 beats in, 1 < 2.
bool NoteSchedule::isLastOnChordGrid(const BeatLocation& at) const {
  const int steps = chordGridSteps(spans[static_cast<size_t>(at.chordIndex)], step);
  return roundHalfUp(at.beatsIntoChord / step) >= steps - 1;
}

// gridChord and gridStep persist between calls. The outer loop moves to the next chord and resets
// gridStep once a chord runs out of steps. runningStep counts every grid step of every chord,
// played or not, and serves as the pattern index without retrigger.
std::optional<NoteStep> NoteSchedule::nextOnChordGrid() {
  for (; gridChord < spans.size(); ++gridChord, gridStep = 0) {
    const ChordSpan& span = spans[gridChord];
    const double from = std::max(span.start, range.start);
    const double to = std::min(span.end, range.end);
    const int chord = static_cast<int>(gridChord);
    if (settings.mode == ArpMode::Off) {
      // One step over the part of the chord inside the range.
      if (from >= to || gridStep > 0) continue;
      gridStep = 1;
      lastChord = chord;
      return NoteStep{.chord = chord,
                      .startBeat = from,
                      .beatsIntoChord = from - span.start,
                      .beats = to - from,
                      .soundBeats = to - from,
                      .chordChanged = true,
                      .strikesBlock = true};
    }
    const int steps = chordGridSteps(span, step);
    // A chord wholly outside the range still adds its steps to the free-running count.
    if (from >= to) {
      runningStep += steps;
      continue;
    }
    const bool retrigger = retriggers();
    // Steps outside the range count for free-run but do not play.
    for (; gridStep < steps; ++gridStep, ++runningStep) {
      // Steps sit at whole multiples of the step length from the chord's start and are never cut,
      // so the last one may reach into the next chord.
      const double start = span.start + gridStep * step;
      if (start < range.start || start >= range.end) continue;
      const NoteStep result{.chord = chord,
                            .startBeat = start,
                            .beatsIntoChord = start - span.start,
                            .beats = step,
                            .soundBeats = step,
                            .patternIndex = retrigger ? gridStep : runningStep,
                            .chordChanged = chord != lastChord};
      lastChord = chord;
      // The return skips the loop's own increments, so they are done by hand here.
      ++gridStep;
      ++runningStep;
      return result;
    }
  }
  over = true;
  return std::nullopt;
}

// In Off mode only block strikes sound, and leaving blockGate unset marks the chord as held with
// gate 0. In Stack mode every step sounds all the notes. The one-note modes sound the single note
// that arpNotePosition picks for the pattern index.
StepSound stepSound(const NoteStep& step, std::span<const int> chordNotes, ArpMode mode,
                    const ScheduleOptions& options) {
  switch (mode) {
    case ArpMode::Off:
      if (!step.strikesBlock) return {};
      return {chordNotes, options.blockGate.value_or(0), !options.blockGate};
    case ArpMode::Stack:
      return {chordNotes, options.stepGate};
    case ArpMode::Up:
    case ArpMode::Down:
    case ArpMode::UpDown:
      break;
  }
  // A chord with no notes, such as a rest, sounds nothing in the one-note modes.
  if (chordNotes.empty()) return {};
  return {chordNotes.subspan(arpNotePosition(chordNotes, mode, step.patternIndex), 1),
          options.stepGate};
}

std::vector<TimedNote> scheduleNotes(std::span<const ChordSpan> spans,
                                     std::span<const std::vector<int>> chordNotes,
                                     const ArpSettings& arp, BeatRange range,
                                     const ScheduleOptions& options) {
  std::vector<TimedNote> notes;
  NoteSchedule schedule(spans, range, arp, options);
  size_t heldFrom = 0;  // the held block chord's first note
  // Only Off mode without blockGate holds. In that mode a step strikes only on a block chord, so
  // every note since heldFrom belongs to the held chord and is ended at `at`.
  auto letGo = [&](double at) {
    for (size_t i = heldFrom; i < notes.size(); ++i) notes[i].beats = at - notes[i].startBeat;
  };
  bool holding = false;
  double end = range.start;
  while (const std::optional<NoteStep> step = schedule.next()) {
    const StepSound sound =
        stepSound(*step, chordNotes[static_cast<size_t>(step->chord)], arp.mode, options);
    if (sound.held) {
      if (holding) letGo(step->startBeat);
      holding = true;
      heldFrom = notes.size();
    }
    for (int note : sound.notes)
      notes.push_back({note, step->startBeat, sound.gate * step->soundBeats});
    end = step->startBeat + step->beats;
    // Only the running walk sets reachedEnd; the chord-grid walk ends when next returns none.
    if (step->reachedEnd) break;  // one pass, also of a loop
  }
  if (holding) letGo(end);
  return notes;
}

}  // namespace zandiro
