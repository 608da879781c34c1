#pragma once

#include <span>
#include <string_view>

#include "theory/music_types.h"

namespace zandiro {

// The pitch classes above the key root that belong to the key. Minor has eight:
// natural minor plus the raised seventh, so both dominants fit a minor key.
std::span<const int> keyScale(Mode m);

// One of the seven steps the engine moves along, with the triad built on it.
struct ScaleStep {
  int degree;
  ChordClass chordClass;
};

// Seven steps per mode; minor here is the natural minor, without the raised seventh.
std::span<const ScaleStep> diatonicSteps(Mode m);

// Whether every tone of the quality on this degree lands in the key's scale.
// Unknown names do not fit; a Rest, having no tones, always does.
// Index of the diatonic step whose pitch class lies nearest the root around the
// circle of twelve; the lower index on equal distance.
int nearestScaleStep(int root, int keyRoot, Mode mode);

bool fitsKey(int degree, std::string_view quality, Mode m);

}  // namespace zandiro
