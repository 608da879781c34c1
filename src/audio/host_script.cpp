/*
 * Builds the script a plugin instance plays while the host's transport rolls, taken from the
 * current workbench state. It also compares two scripts by what they would sound like. samePlay
 * looks only at notes, spans and range, so the token, tempo, loop flag and options never make two
 * scripts differ.
 */
#include "audio/host_script.h"

#include "engine/chord_notes.h"

namespace zandiro {

PlaybackScript hostScriptOf(const WorkbenchState& state) {
  PlaybackScript script;
  script.token = kHostRunToken;
  for (const Chord& chord : state.progression)
    script.chordNotes.push_back(notesOf(chord, state.userVoicings));
  script.spans = chordSpans(state.progression);
  script.bpm = state.bpm;
  script.loop = true;
  // With no chords there are no spans, so the whole-progression range falls back to [0, 0).
  const double total = script.spans.empty() ? 0 : script.spans.back().end;
  script.range = state.loopBracketsEnabled ? BeatRange{static_cast<double>(state.loopStart),
                                                       static_cast<double>(state.loopEnd)}
                                           : BeatRange{0, total};
  script.options = kHostFollowSchedule;
  return script;
}

bool samePlay(const PlaybackScript& a, const PlaybackScript& b) {
  auto sameSpans = [](const std::vector<ChordSpan>& x, const std::vector<ChordSpan>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
      if (x[i].start != y[i].start || x[i].end != y[i].end) return false;
    return true;
  };
  return a.chordNotes == b.chordNotes && sameSpans(a.spans, b.spans) &&
         a.range.start == b.range.start && a.range.end == b.range.end;
}

}  // namespace zandiro
