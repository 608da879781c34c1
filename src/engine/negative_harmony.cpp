#include <optional>
#include <vector>

#include "engine/generator.h"
#include "engine/identify.h"
#include "engine/transforms.h"

namespace zandiro {

Chord negativeHarmony(const Chord& chord, int keyRoot, const UserVoicings& userVoicings) {
  if (isRest(chord)) return chord;
  const std::vector<int> notes = notesOf(chord, userVoicings);

  // The mirror axis lies between the minor and the major third above the
  // tonic in the middle register, so C major and C minor swap places.
  std::vector<int> mirrored;
  for (int note : notes) mirrored.push_back(127 + 2 * keyRoot - note);
  const std::optional<Chord> identified =
      identifyChord(mirrored, std::nullopt, nullptr, userVoicings);
  if (!identified) return chord;

  Chord flipped = moveToRegister(*identified, meanPitch(notes), userVoicings);
  flipped.voicing = chord.voicing;
  // The card keeps its identity and length, so a chord that mirrors onto
  // itself comes back unchanged.
  flipped.id = chord.id;
  flipped.durationBeats = chord.durationBeats;
  return carryVoicingFlags(flipped, chord);
}

}  // namespace zandiro
