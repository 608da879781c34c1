#pragma once

#include <array>

#include "model/chord.h"
#include "theory/music_types.h"

namespace zandiro {

// Krumhansl-Kessler probe-tone ratings, indexed by semitones above the tonic.
inline constexpr std::array<double, 12> kMajorKeyProfile{6.35, 2.23, 3.48, 2.33, 4.38, 4.09,
                                                         2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
inline constexpr std::array<double, 12> kMinorKeyProfile{6.33, 2.68, 3.52, 5.38, 2.60, 3.53,
                                                         2.54, 4.75, 3.98, 2.69, 3.34, 3.17};

// The key whose profile best matches the chord tones weighted by length. Ties go
// to the lower tonic, then to major; no chord tones at all give C major.
Key detectKey(const Progression& p);

}  // namespace zandiro
