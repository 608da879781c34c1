#include "theory/key_detection.h"

#include <cmath>

#include "model/pitch.h"
#include "theory/quality_table.h"

namespace zandiro {

namespace {

using PitchWeights = std::array<double, 12>;

// 0 when either list is constant, where the correlation is undefined.
double pearsonCorrelation(const PitchWeights& x, const PitchWeights& y) {
  double meanX = 0;
  double meanY = 0;
  for (size_t k = 0; k < 12; ++k) {
    meanX += x[k];
    meanY += y[k];
  }
  meanX /= 12;
  meanY /= 12;
  double products = 0;
  double squaresX = 0;
  double squaresY = 0;
  for (size_t k = 0; k < 12; ++k) {
    const double dx = x[k] - meanX;
    const double dy = y[k] - meanY;
    products += dx * dy;
    squaresX += dx * dx;
    squaresY += dy * dy;
  }
  if (squaresX == 0 || squaresY == 0) return 0;
  return products / std::sqrt(squaresX * squaresY);
}

// Chord tones by pitch class, each weighted by its chord's length. Only root and
// quality count: inversion, voicing and custom notes do not move the key.
PitchWeights chordToneHistogram(const Progression& p) {
  PitchWeights histogram{};
  for (const Chord& c : p) {
    const double weight = durationOf(c);
    for (int interval : intervalsOf(c.type)) histogram[pitchClass(c.root + interval)] += weight;
  }
  return histogram;
}

}  // namespace

Key detectKey(const Progression& p) {
  Key best;
  if (p.empty()) return best;
  const PitchWeights histogram = chordToneHistogram(p);

  double bestCorrelation = -2;
  for (int tonic = 0; tonic < 12; ++tonic) {
    PitchWeights rotated;
    for (int k = 0; k < 12; ++k) rotated[k] = histogram[(k + tonic) % 12];
    for (Mode mode : kModes) {
      const auto& profile = mode == Mode::Major ? kMajorKeyProfile : kMinorKeyProfile;
      // Strictly greater only, so a tie keeps the lower tonic and major before minor.
      if (const double r = pearsonCorrelation(rotated, profile); r > bestCorrelation) {
        bestCorrelation = r;
        best = {tonic, mode};
      }
    }
  }
  return best;
}

}  // namespace zandiro
