#include <optional>
#include <string>

#include "engine/transform_math.h"
#include "engine/transforms.h"
#include "model/pitch.h"
#include "theory/quality.h"
#include "theory/quality_table.h"

namespace zandiro {

Chord neoRiemannian(const Chord& chord, int step) {
  if (isRest(chord)) return chord;
  const std::optional<std::string> counterpart = parallelQuality(chord.type);
  if (!counterpart) return chord;

  // A minor chord walks the step the other way, so each move is its own inverse.
  Chord moved = chord;
  moved.root = pitchClass(isMinorQuality(chord.type) ? chord.root - step : chord.root + step);
  moved.type = *counterpart;
  moved.inversion = floorMod(chord.inversion, intervalCount(*counterpart));
  moved.customNotes.reset();
  return moved;
}

}  // namespace zandiro
