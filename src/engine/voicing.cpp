#include "engine/voicing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "engine/generator.h"
#include "model/pitch.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

// The notes a rule works on: the ascending notes in the first slots and at
// least one spare slot after them, as Guitar and Root + Octave may add a note.
using Room = std::span<int>;

// A chord's handful of notes sorts quicker by insertion than through the general
// sort, and identification sorts many per call; longer lists take the general one.
// Out of line, so that the insertion sort below stays small enough to inline.
[[gnu::noinline]] void sortMany(Room notes) { std::sort(notes.begin(), notes.end()); }

void sortAscending(Room notes) {
  if (notes.size() > NoteBuffer::kCapacity) [[unlikely]] {
    sortMany(notes);
    return;
  }
  for (size_t k = 1; k < notes.size(); ++k) {
    const int note = notes[k];
    size_t slot = k;
    for (; slot > 0 && notes[slot - 1] > note; --slot) notes[slot] = notes[slot - 1];
    notes[slot] = note;
  }
}

size_t sortAndDropDuplicates(Room notes) {
  sortAscending(notes);
  return static_cast<size_t>(std::unique(notes.begin(), notes.end()) - notes.begin());
}

// Each rule rewrites the `count` notes at the start of the room, given the
// root's pitch class, and returns how many notes it leaves there; the caller
// sorts them again.
size_t closePosition(Room, size_t count, int) { return count; }

size_t drop2(Room r, size_t count, int) {
  if (count >= 3) r[count - 2] -= 12;
  return count;
}

size_t drop3(Room r, size_t count, int) {
  // A triad has no third-highest voice below its bass, so its bass drops instead.
  if (count >= 4)
    r[count - 3] -= 12;
  else if (count == 3)
    r[0] -= 12;
  return count;
}

size_t spread(Room r, size_t count, int) {
  if (count >= 3) r[count / 2] += 12;
  return count;
}

size_t openPosition(Room r, size_t count, int) {
  if (count >= 3)
    for (size_t k = 1; k < count; k += 2) r[k] += 12;
  return count;
}

size_t guitar(Room r, size_t count, int) {
  if (count < 3) return count;
  // Bass, the third and fourth voices, then the second voice an octave up; a
  // triad doubles its bass instead of a fourth voice, larger chords lift the rest.
  const int second = r[1];
  if (count == 3) {
    r[1] = r[2];
    r[2] = r[0] + 12;
    r[3] = second + 12;
    count = 4;
  } else {
    r[1] = r[2];
    r[2] = r[3];
    r[3] = second + 12;
    for (size_t k = 4; k < count; ++k) r[k] += 12;
  }
  return sortAndDropDuplicates(r.first(count));
}

size_t shell(Room r, size_t count, int rootPitchClass) {
  if (count <= 2) return count;
  // Root, thirds, sevenths and the colour tones stay; fifths and flat ninths go.
  constexpr std::array<bool, 12> kKeptAboveRoot{true,  false, true,  true, true, true,
                                                false, false, false, true, true, true};
  const auto kept = std::remove_if(r.begin(), r.begin() + count, [&](int note) {
    return !kKeptAboveRoot[pitchClass(note - rootPitchClass)];
  });
  return sortAndDropDuplicates(r.first(static_cast<size_t>(kept - r.begin())));
}

size_t rootPlusOctave(Room r, size_t count, int rootPitchClass) {
  const int highest = r[count - 1];
  const int octaveStart = static_cast<int>(std::floor(highest / 12.0)) * 12;
  int top = rootPitchClass + octaveStart;
  if (top <= highest) top += 12;
  const auto notes = r.first(count);
  if (top <= 127 && count < r.size() && std::find(notes.begin(), notes.end(), top) == notes.end())
    r[count++] = top;
  return count;
}

size_t justBass(Room, size_t, int) { return 1; }

struct VoicingStyle {
  std::string_view name;
  size_t (*apply)(Room notes, size_t count, int rootPitchClass);
};

constexpr std::array<VoicingStyle, kVoicingStyles.size()> kStyleRules{{
    {"Close", closePosition},
    {"Drop 2", drop2},
    {"Drop 3", drop3},
    {"Spread", spread},
    {"Open", openPosition},
    {"Guitar", guitar},
    {"Shell", shell},
    {"Root + Octave", rootPlusOctave},
    {"Just Bass", justBass},
}};

// The rules are listed in menu order, so the two tables cannot drift apart.
static_assert([] {
  for (size_t k = 0; k < kStyleRules.size(); ++k)
    if (kStyleRules[k].name != kVoicingStyles[k]) return false;
  return true;
}());

// The first known offset met walking away from position k in one direction.
std::optional<int> nearestKnown(const std::vector<std::optional<int>>& known, size_t k,
                                int direction) {
  for (auto j = static_cast<std::ptrdiff_t>(k) + direction;
       j >= 0 && j < static_cast<std::ptrdiff_t>(known.size()); j += direction)
    if (known[j]) return known[j];
  return std::nullopt;
}

long long sumOf(std::span<const int> notes) {
  long long sum = 0;
  for (int n : notes) sum += n;
  return sum;
}

// Moves the notes by the user voicing of that name, if there is one.
bool applyUserOffsets(const UserVoicings& userVoicings, std::string_view name,
                      std::span<int> ascending) {
  const std::vector<int>* found = userVoicings.find(name);
  if (found == nullptr) return false;
  const std::vector<int>& offsets = *found;
  const size_t voices = std::min(ascending.size(), offsets.size());
  for (size_t k = 0; k < voices; ++k) ascending[k] += 12 * offsets[k];
  return true;
}

// The built-in rule of that name, or null for any other name.
const VoicingStyle* builtInStyle(std::string_view name) {
  const auto found = std::ranges::find(kStyleRules, name, &VoicingStyle::name);
  return found == kStyleRules.end() ? nullptr : &*found;
}

// The one place a style is applied: every path comes here. A user voicing of the
// name wins over the built-in rule; with neither the notes keep close position.
// Returns how many notes the room holds afterwards, ascending.
size_t voiceInPlace(Room room, size_t count, std::string_view name, const VoicingStyle* builtIn,
                    int root, const UserVoicings& userVoicings) {
  if (count == 0) return 0;
  const Room notes = room.first(count);
  sortAscending(notes);

  if (applyUserOffsets(userVoicings, name, notes)) {
    sortAscending(notes);
    return count;
  }
  if (builtIn == nullptr) return count;
  const size_t voiced = builtIn->apply(room, count, pitchClass(root));
  sortAscending(room.first(voiced));
  return voiced;
}

}  // namespace

bool isVoicingStyle(std::string_view name) {
  return std::find(kVoicingStyles.begin(), kVoicingStyles.end(), name) != kVoicingStyles.end();
}

std::vector<int> applyVoicingStyle(std::span<const int> notes, std::string_view name, int root,
                                   const UserVoicings& userVoicings) {
  std::vector<int> voiced(notes.begin(), notes.end());
  voiced.push_back(0);  // the spare slot a rule may add a note in
  voiced.resize(voiceInPlace(voiced, notes.size(), name, builtInStyle(name), root, userVoicings));
  return voiced;
}

void applyVoicingStyleInPlace(NoteBuffer& notes, std::string_view name, int root,
                              const UserVoicings& userVoicings) {
  notes.resize(
      voiceInPlace(notes.room(), notes.size(), name, builtInStyle(name), root, userVoicings));
}

void applyVoicingStyleInPlace(NoteBuffer& notes, size_t styleIndex, int root,
                              const UserVoicings& userVoicings) {
  if (styleIndex >= kStyleRules.size()) {
    sortAscending(notes.notes());
    return;
  }
  const VoicingStyle& style = kStyleRules[styleIndex];
  notes.resize(voiceInPlace(notes.room(), notes.size(), style.name, &style, root, userVoicings));
}

std::optional<std::vector<int>> deriveUserVoicing(const Chord& c,
                                                  const UserVoicings& userVoicings) {
  const std::vector<int> sounding = notesOf(c, userVoicings);
  const std::vector<int> close = closeNotes(c);
  if (sounding.empty() || close.empty()) return std::nullopt;

  // A close note whose pitch class no longer sounds (stretched or custom
  // notes) has no offset of its own yet.
  std::vector<std::optional<int>> known;
  for (int note : close) {
    auto match = std::find_if(sounding.begin(), sounding.end(),
                              [&](int s) { return pitchClass(s) == pitchClass(note); });
    if (match == sounding.end())
      known.push_back(std::nullopt);
    else
      known.push_back(roundHalfUp((*match - note) / 12.0));
  }

  std::vector<int> offsets;
  for (size_t k = 0; k < known.size(); ++k) {
    const std::optional<int> before = nearestKnown(known, k, -1);
    const std::optional<int> after = nearestKnown(known, k, +1);
    if (known[k])
      offsets.push_back(*known[k]);
    else if (before && after)
      offsets.push_back(roundHalfUp((*before + *after) / 2.0));
    else
      offsets.push_back(before.value_or(after.value_or(0)));
  }
  return offsets;
}

VoicingFit fitToPrevious(const Chord& previous, const Chord& chord) {
  const VoicingFit own{chord.inversion, chord.octave};
  const std::vector<int> reference = closeNotes(previous);
  const std::span<const int8_t> intervals = intervalsOf(chord.type);
  if (isRest(previous) || isRest(chord) || reference.empty() || intervals.empty()) return own;

  // Distances compared as whole numbers (both means scaled by both note
  // counts), so equally near candidates tie exactly and the first one stays.
  const long long referenceSum = sumOf(reference);
  const long long referenceCount = static_cast<long long>(reference.size());
  const long long candidateCount = static_cast<long long>(intervals.size());
  const std::vector<int> sorted(intervals.begin(), intervals.end());

  VoicingFit best = own;
  long long bestDistance = -1;
  for (int inversion = 0; inversion < static_cast<int>(intervals.size()); ++inversion) {
    const long long intervalSum = sumOf(rotateInversion(sorted, inversion));
    for (int octave : {3, 4, 5}) {
      const long long candidateSum = intervalSum + candidateCount * (octave * 12 + chord.root);
      const long long distance =
          std::llabs(candidateSum * referenceCount - referenceSum * candidateCount);
      if (bestDistance < 0 || distance < bestDistance) {
        best = {inversion, octave};
        bestDistance = distance;
      }
    }
  }
  return best;
}

Progression fitProgression(const Progression& p) {
  if (p.size() < 2) return p;
  Progression fitted = p;
  const Chord* reference = nullptr;
  for (Chord& chord : fitted) {
    if (isRest(chord)) continue;
    if (reference) {
      const VoicingFit fit = fitToPrevious(*reference, chord);
      chord.inversion = fit.inversion;
      chord.octave = fit.octave;
    }
    reference = &chord;
  }
  return fitted;
}

Chord revoice(const Chord& c, const UserVoicings& userVoicings, const RandomSource& random) {
  if (isRest(c)) return c;
  std::vector<std::string_view> pool;
  for (std::string_view style : kVoicingStyles)
    if (style != c.voicing) pool.push_back(style);

  const std::vector<int> current = notesOf(c, userVoicings);
  for (int attempt = 0; attempt < 6; ++attempt) {
    Chord candidate = c;
    candidate.voicing = std::string(pickUniform<std::string_view>(pool, random));
    candidate.isCustomVoicing = true;
    candidate.customNotes.reset();
    if (notesOf(candidate, userVoicings) != current) return candidate;
  }
  return c;
}

}  // namespace zandiro
