/*
 * Generates a progression in the key's mode and moves its roots by the key root. It then sets the
 * given voicing on each chord and fits each chord's inversion and octave to the chord before it.
 */
#include "cli/fresh_progression.h"

#include "engine/generator.h"
#include "engine/voicing.h"
#include "model/pitch.h"

namespace zandiro::cli {

Progression freshProgression(const Key& key, Complexity complexity, int count,
                             const std::string& voicing, const RandomSource& random) {
  Progression progression = generateProgression(key.mode, complexity, count, random);
  for (Chord& chord : progression) {
    // The generator's roots are relative to the key; adding key.root and passing the sum through
    // pitchClass turns them into pitch classes in the key.
    chord.root = pitchClass(chord.root + key.root);
    chord.voicing = voicing;
  }
  // Fitting starts at the second chord, so the first keeps its default placement. Each fit uses
  // the chord before it, already fitted, so the order must run left to right.
  for (size_t i = 1; i < progression.size(); ++i) {
    VoicingFit fit = fitToPrevious(progression[i - 1], progression[i]);
    progression[i].inversion = fit.inversion;
    progression[i].octave = fit.octave;
  }
  return progression;
}

}  // namespace zandiro::cli
