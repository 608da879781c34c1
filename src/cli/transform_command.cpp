/*
 * Implements the transform command. The first plain argument names an entry in a fixed table of
 * chord transforms, and the remaining arguments give the progression. The chord chosen by --index
 * is replaced by that transform's result. Every entry shares one signature, taking the chord, its
 * neighbours (null at either end) and a TransformContext, and ignores what it does not use. The
 * whole progression is then printed as JSON or text, with only that chord changed.
 */
#include <functional>
#include <iostream>
#include <map>

#include "cli/analysis_output.h"
#include "cli/commands.h"
#include "cli/progression_input.h"
#include "engine/rerolls.h"
#include "engine/transforms.h"
#include "engine/voicing.h"

namespace zandiro::cli {

namespace {

// What a transform may read besides the chord: the key, the complexity, the
// global voicing and the random source, as the workbench hands them over.
struct TransformContext {
  Key key;
  Complexity complexity;
  std::string voicing;
  RandomSource random;
  // A reference, so a context must not outlive the progression it was built from. runTransform
  // keeps both in one scope.
  const Progression& progression;
};

using TransformFn = std::function<Chord(const Chord&, const Chord* previous, const Chord* next,
                                        const TransformContext&)>;

// Built once, on the first call, as a function-local static. Being a std::map, it yields names in
// sorted order, which is the order transformNames lists them in.
const std::map<std::string, TransformFn>& transformTable() {
  using C = const Chord&;
  using P = const Chord*;
  using X = const TransformContext&;
  static const std::map<std::string, TransformFn> table{
      {"semitone-up", [](C c, P, P, X) { return transposeSemitones(c, 1); }},
      {"semitone-down", [](C c, P, P, X) { return transposeSemitones(c, -1); }},
      {"degree-up", [](C c, P, P, X x) { return scaleDegreeShift(c, 1, x.key.root, x.key.mode); }},
      {"degree-down",
       [](C c, P, P, X x) { return scaleDegreeShift(c, -1, x.key.root, x.key.mode); }},
      {"octave-up", [](C c, P, P, X) { return shiftOctave(c, 1); }},
      {"octave-down", [](C c, P, P, X) { return shiftOctave(c, -1); }},
      {"invert-up", [](C c, P, P, X) { return invert(c, 1); }},
      {"invert-down", [](C c, P, P, X) { return invert(c, -1); }},
      {"root-position", [](C c, P, P, X x) { return rootPosition(c, x.voicing); }},
      {"stretch-up", [](C c, P, P, X) { return stepStretch(c, StretchDirection::Up); }},
      {"stretch-down", [](C c, P, P, X) { return stepStretch(c, StretchDirection::Down); }},
      {"dirt", [](C c, P, P, X x) { return addDirt(c, x.key.root, x.key.mode, x.random); }},
      {"clean-dirt", [](C c, P, P, X) { return cleanDirt(c); }},
      {"P", [](C c, P, P, X) { return neoRiemannian(c, kParallelStep); }},
      {"L", [](C c, P, P, X) { return neoRiemannian(c, kLeadingToneStep); }},
      {"R", [](C c, P, P, X) { return neoRiemannian(c, kRelativeStep); }},
      {"S", [](C c, P, P, X) { return neoRiemannian(c, kSlideStep); }},
      {"bridge", [](C c, P p, P n, X) { return bridgeChord(c, p, n); }},
      {"smooth", [](C c, P p, P n,
                    X x) { return smoothChord(c, p, n, x.key.root, x.key.mode, x.complexity); }},
      {"flip", [](C c, P, P, X x) { return negativeHarmony(c, x.key.root); }},
      {"conform", [](C c, P, P, X x) { return conformToScale(c, x.key.root, x.key.mode); }},
      {"level", [](C c, P, P, X x) { return cycleComplexityLevel(c, x.key.mode, x.key.root); }},
      {"type", [](C c, P, P, X) { return cycleChordType(c); }},
      {"func",
       [](C c, P p, P, X x) {
         return functionalSwap(c, x.complexity, x.key.mode, x.key.root, p, x.random);
       }},
      {"modal",
       [](C c, P p, P, X x) {
         return modalInterchange(c, x.key.mode, x.complexity, x.key.root, p, x.random);
       }},
      {"spin",
       [](C c, P p, P, X x) {
         return diatonicSpin(c, x.complexity, x.key.mode, x.key.root, p, x.random);
       }},
      {"surprise", [](C c, P p, P, X x) { return surpriseChord(c, p, x.random); }},
      {"revoice", [](C c, P, P, X x) { return revoice(c, x.random); }},
      // Fit places the chord after the one before it; the first chord follows the last.
      {"fit",
       [](C c, P p, P, X x) {
         // At index 0 there is no previous chord, so the last chord is the reference. On a
         // one-chord progression the chord is fitted against itself.
         const Chord& reference = p ? *p : x.progression.back();
         VoicingFit fit = fitToPrevious(reference, c);
         // Only the inversion and octave come from the fit; root, type and every other field stay
         // as given.
         Chord fitted = c;
         fitted.inversion = fit.inversion;
         fitted.octave = fit.octave;
         return fitted;
       }},
  };
  return table;
}

std::string transformNames() {
  std::string names;
  for (const auto& [name, fn] : transformTable()) names += (names.empty() ? "" : ", ") + name;
  return names;
}

}  // namespace

int runTransform(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {"--json", "--flats"},
               {"--index", "--key", "--mood", "--complexity", "--seed", "--voicing", "--records"});
  const std::vector<std::string>& positional = args.positional();
  // The name is checked before the progression is read, so an unknown transform is reported even
  // when the chord input is also bad.
  if (positional.empty()) throw UsageError("no transform named (one of: " + transformNames() + ")");
  const std::string name = positional.front();
  auto transform = transformTable().find(name);
  if (transform == transformTable().end())
    throw UsageError("unknown transform \"" + name + "\" (one of: " + transformNames() + ")");

  Progression progression = readProgression(args, 1);
  // An empty progression would make the --index range 0 to -1 and leave no chord to transform.
  if (progression.empty()) throw UsageError("the progression is empty");
  const int index =
      intOption(args, "--index", 0, static_cast<int>(progression.size()) - 1).value_or(0);

  // Fields initialise in declaration order. The single random source built here is the one every
  // random transform draws from.
  const TransformContext context{analysisKey(args, progression), complexityOption(args),
                                 voicingOption(args.value("--voicing").value_or("Close")),
                                 randomFromOptions(args), progression};
  const Chord* previous = index > 0 ? &progression[index - 1] : nullptr;
  // Unlike suggest, neighbours do not wrap here: the last chord has no next chord and the first no
  // previous one. Only "fit" supplies its own wraparound.
  const Chord* next =
      index + 1 < static_cast<int>(progression.size()) ? &progression[index + 1] : nullptr;
  const Chord& chord = progression[index];
  Chord result = transform->second(chord, previous, next, context);
  // The card keeps its identity and its length whatever the transform returned.
  result.id = chord.id;
  result.durationBeats = chord.durationBeats;
  // The transform has already run against the unchanged progression. The edited copy is what gets
  // printed.
  Progression after = progression;
  after[index] = result;

  const Accidentals accidentals = args.has("--flats") ? Accidentals::Flat : Accidentals::Sharp;
  if (args.has("--json")) {
    std::cout << progressionJson(after, context.key, accidentals).dump() << "\n";
  } else {
    printProgression(std::cout, after, context.key, accidentals);
  }
  return 0;
}

}  // namespace zandiro::cli
