#include "io/midi_import.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <set>

#include "engine/identify.h"
#include "model/pitch.h"

namespace zandiro {

namespace {

constexpr int kDrumChannel = 10;
constexpr int kNoteCount = 128;
constexpr double kDefaultBpm = 120;

// Notes starting this close to a cluster's first note are struck together.
constexpr double kOnsetWindowSeconds = 0.15;
// The line check also counts notes a hair before a cluster's start.
constexpr double kOnsetSlackSeconds = 0.001;
// A note must last this far past a window start or onset to count as sounding.
constexpr double kSoundingMarginSeconds = 0.01;
// Below this share of close notes, the file is read in beat windows.
constexpr double kCloseNoteShare = 0.5;
// A beat sharing less than this of the group's pitch classes starts a new chord.
constexpr double kChordChangeShare = 0.25;
// A lone pitch class ending sooner than this after its onset is a passing note.
constexpr double kShortSingleNoteBeats = 0.9;
// A silence this long after a chord's release becomes a rest card.
constexpr double kLongSilenceBeats = 8;
// Too many notes to name are named by their lowest few.
constexpr size_t kFallbackNoteCount = 4;

constexpr std::string_view kNoNotesMessage = "The MIDI file contains no notes.";
constexpr std::string_view kNoChordsMessage = "The MIDI file contains no valid identified chords.";

using NoteSet = std::bitset<kNoteCount>;
using PitchClassSet = std::bitset<12>;
// How many notes of each number sound at once.
using NoteCounts = std::array<int, kNoteCount>;

struct RecordedChord {
  double beat = 0;  // a multiple of 0.5
  Chord chord;
  std::vector<int> notes;  // ascending, as identified
  double releaseBeat = 0;  // when the chord's sound ends, a multiple of 0.5
};

ImportResult failure(std::string message) { return {{}, std::move(message)}; }

double roundToHalfBeat(double beats) { return std::floor(beats * 2 + 0.5) / 2; }

bool isUsableNote(const MidiFileNote& n, double beatSeconds) {
  return std::isfinite(n.time / beatSeconds) && std::isfinite(n.endTime() / beatSeconds) &&
         n.midi >= 0 && n.midi < kNoteCount;
}

double beatSecondsOf(const std::optional<double>& bpm) {
  if (bpm) {
    const double seconds = 60 / *bpm;
    if (std::isfinite(seconds) && seconds > 0) return seconds;
  }
  return 60 / kDefaultBpm;
}

// Drums dropped; sorted by start, equal starts in file order.
std::vector<MidiFileNote> pitchedNotesByStart(const std::vector<MidiFileNote>& notes) {
  std::vector<MidiFileNote> pitched;
  std::copy_if(notes.begin(), notes.end(), std::back_inserter(pitched),
               [](const MidiFileNote& n) { return n.channel != kDrumChannel; });
  std::stable_sort(pitched.begin(), pitched.end(),
                   [](const MidiFileNote& a, const MidiFileNote& b) { return a.time < b.time; });
  return pitched;
}

PitchClassSet pitchClassesOf(const NoteSet& notes) {
  PitchClassSet classes;
  for (int note = 0; note < kNoteCount; ++note)
    if (notes[note]) classes.set(pitchClass(note));
  return classes;
}

NoteSet noteSetOf(const NoteCounts& counts) {
  NoteSet notes;
  for (int note = 0; note < kNoteCount; ++note) notes[note] = counts[note] > 0;
  return notes;
}

std::vector<int> ascendingNotes(const NoteSet& notes) {
  std::vector<int> list;
  for (int note = 0; note < kNoteCount; ++note)
    if (notes[note]) list.push_back(note);
  return list;
}

// "a melody" or "an arpeggio" when the file plays lines rather than chords.
std::optional<std::string_view> lineKind(const std::vector<MidiFileNote>& notes) {
  std::vector<double> clusterStarts;
  PitchClassSet fileClasses;
  for (const MidiFileNote& n : notes) {
    fileClasses.set(pitchClass(n.midi));
    if (clusterStarts.empty() || n.time > clusterStarts.back() + kOnsetWindowSeconds)
      clusterStarts.push_back(n.time);
  }
  size_t widestCluster = 0;
  for (double start : clusterStarts) {
    auto it = std::partition_point(notes.begin(), notes.end(), [&](const MidiFileNote& n) {
      return n.time < start - kOnsetSlackSeconds;
    });
    PitchClassSet classes;
    for (; it != notes.end() && it->time <= start + kOnsetWindowSeconds; ++it)
      classes.set(pitchClass(it->midi));
    widestCluster = std::max(widestCluster, classes.count());
  }
  const size_t clusters = clusterStarts.size();
  if (widestCluster <= 1 && clusters >= 3) return "a melody";
  if (widestCluster <= 2 && fileClasses.count() <= 4 && clusters >= 4) return "an arpeggio";
  return std::nullopt;
}

// Whether at least half the notes start within the onset window of a neighbour.
bool mostNotesClose(const std::vector<MidiFileNote>& notes) {
  size_t close = 0;
  for (size_t i = 0; i < notes.size(); ++i) {
    const bool nearBefore = i > 0 && notes[i].time - notes[i - 1].time <= kOnsetWindowSeconds;
    const bool nearAfter =
        i + 1 < notes.size() && notes[i + 1].time - notes[i].time <= kOnsetWindowSeconds;
    if (nearBefore || nearAfter) ++close;
  }
  return close >= kCloseNoteShare * notes.size();
}

// Names the chords of a file in order, each following the one before.
struct ChordNamer {
  Key key;
  const UserVoicings& userVoicings;
  std::vector<RecordedChord> recorded;

  // Records the chord of `notes`; a set of more than four that cannot be named
  // is named by `fewer` instead.
  void record(double beat, const std::vector<int>& notes, const std::vector<int>& fewer,
              double releaseBeat) {
    const Chord* previous = recorded.empty() ? nullptr : &recorded.back().chord;
    std::optional<Chord> chord = identifyChord(notes, key, previous, userVoicings);
    std::vector<int> named = notes;
    if (!chord && notes.size() > kFallbackNoteCount) {
      chord = identifyChord(fewer, key, previous, userVoicings);
      named = fewer;
    }
    if (chord) recorded.push_back({beat, std::move(*chord), std::move(named), releaseBeat});
  }
};

// A chord is whatever sounds through consecutive beats until a beat shares less
// than a quarter of its pitch classes.
std::vector<RecordedChord> groupByBeatWindows(const std::vector<MidiFileNote>& notes,
                                              double beatSeconds, Key key,
                                              const UserVoicings& userVoicings) {
  struct Change {
    double beat;
    size_t note;
    bool starts;
  };
  // A note sounds in beat b when it starts before the beat ends and lasts past
  // the margin into it; these are the first beat it sounds in and the first it does not.
  std::vector<Change> changes;
  for (size_t i = 0; i < notes.size(); ++i) {
    const double first = std::max(0.0, std::floor(notes[i].time / beatSeconds));
    const double stop = std::ceil((notes[i].endTime() - kSoundingMarginSeconds) / beatSeconds);
    if (first >= stop) continue;
    changes.push_back({first, i, true});
    changes.push_back({stop, i, false});
  }
  std::sort(changes.begin(), changes.end(),
            [](const Change& a, const Change& b) { return a.beat < b.beat; });

  struct Group {
    explicit Group(double startBeat) : startBeat(startBeat) {}
    double startBeat;
    NoteSet notes;
    double latestEnd = -std::numeric_limits<double>::infinity();
  };
  ChordNamer namer{key, userVoicings, {}};
  auto close = [&](const Group& group) {
    const std::vector<int> all = ascendingNotes(group.notes);
    const std::vector<int> lowest(all.begin(),
                                  all.begin() + std::min(all.size(), kFallbackNoteCount));
    const double release =
        std::max(group.startBeat + 1, roundToHalfBeat(group.latestEnd / beatSeconds));
    namer.record(group.startBeat, all, lowest, release);
  };

  NoteCounts soundingCounts{};
  std::multiset<double> soundingEnds;
  // The first group counts from beat 0, so leading silence belongs to it.
  std::optional<Group> group;
  // Between changes the same notes sound, and a beat that repeats the one before
  // it changes nothing, so only the beats where notes start or stop are visited.
  for (size_t k = 0; k < changes.size();) {
    const double beat = changes[k].beat;
    for (; k < changes.size() && changes[k].beat == beat; ++k) {
      const MidiFileNote& n = notes[changes[k].note];
      if (changes[k].starts) {
        ++soundingCounts[n.midi];
        soundingEnds.insert(n.endTime());
      } else {
        --soundingCounts[n.midi];
        soundingEnds.erase(soundingEnds.find(n.endTime()));
      }
    }
    if (soundingEnds.empty()) continue;
    const NoteSet sounding = noteSetOf(soundingCounts);
    if (group) {
      const PitchClassSet groupClasses = pitchClassesOf(group->notes);
      const double share = static_cast<double>((groupClasses & pitchClassesOf(sounding)).count()) /
                           std::max<size_t>(1, groupClasses.count());
      if (share < kChordChangeShare) {
        close(*group);
        group = Group(beat);
      }
    } else {
      group = Group(0);
    }
    group->notes |= sounding;
    group->latestEnd = std::max(group->latestEnd, *soundingEnds.rbegin());
  }
  if (group) close(*group);
  return std::move(namer.recorded);
}

// A chord is struck at every onset cluster, together with the notes still held from before.
std::vector<RecordedChord> groupByOnsets(const std::vector<MidiFileNote>& notes, double beatSeconds,
                                         Key key, const UserVoicings& userVoicings) {
  ChordNamer namer{key, userVoicings, {}};
  // Notes started so far that still sound, by end time, so those that stop leave from the front.
  std::multimap<double, int> held;
  NoteCounts heldCounts{};
  size_t nextToHold = 0;

  for (size_t first = 0; first < notes.size();) {
    const double onset = notes[first].time;
    size_t end = first;
    while (end < notes.size() && notes[end].time <= onset + kOnsetWindowSeconds) ++end;

    for (; nextToHold < notes.size() && notes[nextToHold].time <= onset; ++nextToHold) {
      held.emplace(notes[nextToHold].endTime(), notes[nextToHold].midi);
      ++heldCounts[notes[nextToHold].midi];
    }
    while (!held.empty() && held.begin()->first <= onset + kSoundingMarginSeconds) {
      --heldCounts[held.begin()->second];
      held.erase(held.begin());
    }

    NoteCounts sounding = heldCounts;
    double latestEnd =
        held.empty() ? -std::numeric_limits<double>::infinity() : held.rbegin()->first;
    for (size_t i = first; i < end; ++i) {
      const MidiFileNote& n = notes[i];
      const bool alreadyHeld = n.time <= onset && n.endTime() > onset + kSoundingMarginSeconds;
      if (!alreadyHeld) ++sounding[n.midi];
      latestEnd = std::max(latestEnd, n.endTime());
    }

    const NoteSet soundingSet = noteSetOf(sounding);
    const bool passingNote = pitchClassesOf(soundingSet).count() < 2 &&
                             latestEnd < onset + kShortSingleNoteBeats * beatSeconds;
    if (!passingNote) {
      // The four lowest sounding notes, a doubled note counting twice.
      NoteSet lowest;
      size_t taken = 0;
      for (int note = 0; note < kNoteCount && taken < kFallbackNoteCount; ++note) {
        if (sounding[note] == 0) continue;
        lowest.set(note);
        taken += std::min<size_t>(sounding[note], kFallbackNoteCount - taken);
      }
      const double beat = roundToHalfBeat(onset / beatSeconds);
      namer.record(beat, ascendingNotes(soundingSet), ascendingNotes(lowest),
                   std::max(beat + 1, roundToHalfBeat(latestEnd / beatSeconds)));
    }
    first = end;
  }
  return std::move(namer.recorded);
}

Progression cardsOf(const std::vector<RecordedChord>& recorded, double endBeat,
                    const UserVoicings& userVoicings) {
  Progression cards;
  for (size_t i = 0; i < recorded.size(); ++i) {
    const RecordedChord& r = recorded[i];
    const double next = i + 1 < recorded.size() ? recorded[i + 1].beat : endBeat;
    const bool restFollows = next - r.releaseBeat >= kLongSilenceBeats;

    Chord card = r.chord;
    card.durationBeats = clampDuration(restFollows ? r.releaseBeat - r.beat : next - r.beat);
    if (notesOf(r.chord, userVoicings) == r.notes) {
      card.customNotes.reset();
    } else {
      card.customNotes = r.notes;
    }
    cards.push_back(std::move(card));

    if (restFollows) {
      Chord rest;
      rest.root = 0;
      rest.type = std::string(kRest);
      rest.durationBeats = clampDuration(next - r.releaseBeat);
      cards.push_back(makeChord(std::move(rest)));
    }
  }
  return cards;
}

}  // namespace

ImportResult importNotes(const MidiNoteList& file, int anchor, Mode mood,
                         const UserVoicings& userVoicings) {
  const double beatSeconds = beatSecondsOf(file.firstTempoBpm);
  // Times or note numbers that no reader of a real file produces.
  if (!std::all_of(file.notes.begin(), file.notes.end(),
                   [&](const MidiFileNote& n) { return isUsableNote(n, beatSeconds); }))
    return failure(std::string(kUnreadableMidiFileMessage));

  const std::vector<MidiFileNote> notes = pitchedNotesByStart(file.notes);
  if (notes.empty()) return failure(std::string(kNoNotesMessage));

  if (const std::optional<std::string_view> kind = lineKind(notes))
    return failure("This looks like " + std::string(*kind) +
                   ", not block chords. Zandiro reads chords struck together — see Help for tips.");

  const Key key{pitchClass(anchor), mood};
  const std::vector<RecordedChord> recorded =
      mostNotesClose(notes) ? groupByOnsets(notes, beatSeconds, key, userVoicings)
                            : groupByBeatWindows(notes, beatSeconds, key, userVoicings);
  if (recorded.empty()) return failure(std::string(kNoChordsMessage));

  double lastEnd = notes.front().endTime();
  for (const MidiFileNote& n : notes) lastEnd = std::max(lastEnd, n.endTime());
  return {cardsOf(recorded, roundToHalfBeat(lastEnd / beatSeconds), userVoicings), ""};
}

}  // namespace zandiro
