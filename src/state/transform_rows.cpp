/*
 * Works out how each button of the Transform and the Voicing & Pitch rows looks for the current
 * selection, and carries out a press. Each press takes a fresh RowContext holding the state, the
 * effective key and a selection summary, and does nothing unless the button's state is ready. It
 * then builds a Store::ChordTransform and passes it to applyCheckedChange. tryChange computes
 * every selected chord's result up front. Only if none throws, loses all its notes or reaches
 * further outside the range are those results replayed into the store as one transformAt. A
 * refusal becomes the store's last-action text instead.
 */
#include "state/transform_rows.h"

#include <algorithm>
#include <exception>
#include <set>

#include "engine/chord_notes.h"
#include "engine/rerolls.h"
#include "engine/transforms.h"
#include "engine/voicing.h"
#include "model/chord.h"

namespace zandiro {

namespace {

// Indexes without a bounds check, so the index must lie inside the progression.
const Chord& chordAt(const RowContext& context, int index) {
  return context.state.progression[static_cast<size_t>(index)];
}

// This is true on an empty selection, which is why each button state rejects an empty selection
// before asking it.
template <class Predicate>
bool everySelected(const RowContext& context, Predicate predicate) {
  return std::ranges::all_of(context.selection.indices,
                             [&](int index) { return predicate(chordAt(context, index)); });
}

// This is false on an empty selection.
template <class Predicate>
bool someSelected(const RowContext& context, Predicate predicate) {
  return std::ranges::any_of(context.selection.indices,
                             [&](int index) { return predicate(chordAt(context, index)); });
}

// Indexes by the enum's value, which holds only while kTransformButtons lists the kinds in enum
// order.
const TransformButtonText& textOf(TransformKind kind) {
  return kTransformButtons[static_cast<size_t>(kind)];
}

const StepperText& textOf(StepperKind kind) { return kSteppers[static_cast<size_t>(kind)]; }

// Returning none for the other kinds is what routes them to the switch in both
// transformButtonState and transformChange.
std::optional<int> neoRiemannianStep(TransformKind kind) {
  switch (kind) {
    case TransformKind::Para:
      return kParallelStep;
    case TransformKind::Lead:
      return kLeadingToneStep;
    case TransformKind::Rel:
      return kRelativeStep;
    case TransformKind::Slide:
      return kSlideStep;
    default:
      return std::nullopt;
  }
}

// These three builders pair an availability with a copy of the tooltip.
RowButtonState ready(std::string_view tooltip) {
  return {ButtonAvailability::Ready, std::string(tooltip)};
}
RowButtonState spent(std::string_view tooltip) {
  return {ButtonAvailability::Spent, std::string(tooltip)};
}
RowButtonState disabled(std::string_view tooltip) {
  return {ButtonAvailability::Disabled, std::string(tooltip)};
}

// Bridge and Smooth need one chord with a neighbour on each side.
std::optional<size_t> neighbourRule(const RowContext& context) {
  // The answer indexes the Bridge and Smooth disabled tooltips. Index 2 of five chords gives none,
  // so the button is ready. A one-chord progression returns 1 before the last-chord test. front()
  // needs a non-empty selection, which transformButtonState checks first.
  if (context.selection.multiple()) return 0;
  const int index = context.selection.indices.front();
  if (index == 0) return 1;
  if (index == static_cast<int>(context.state.progression.size()) - 1) return 2;
  return std::nullopt;
}

Mode otherMood(Mode mood) { return mood == Mode::Major ? Mode::Minor : Mode::Major; }

// The chords `change` gives for `indices`, or the status that refuses it.
struct CheckedChange {
  // Holds one result per index, in the order given. When refusal is set, results are partial and
  // are not used.
  std::vector<Chord> results;
  std::optional<std::string> refusal;
};

// Stops at the first refusal. Nothing is written to the store here, so a refused change leaves the
// progression as it was.
CheckedChange tryChange(const Progression& progression, const std::vector<int>& indices,
                        const Store::ChordTransform& change, const UserVoicings& userVoicings,
                        std::string_view label) {
  CheckedChange checked;
  // Index -1 or the progression's size gives null, so the first chord has no previous and the last
  // has no next.
  const auto neighbour = [&](int index) -> const Chord* {
    return index >= 0 && index < static_cast<int>(progression.size())
               ? &progression[static_cast<size_t>(index)]
               : nullptr;
  };
  for (int index : indices) {
    const Chord& chord = progression[static_cast<size_t>(index)];
    Chord result;
    try {
      // Neighbours come from the progression before any change, so each chord sees its old
      // neighbours even when they are also selected. Random transforms draw here, once.
      result = change(chord, neighbour(index - 1), neighbour(index + 1));
    } catch (const std::exception&) {
      // Only std::exception is caught. The label leads the refusal, as in "Semitone up failed —
      // the progression is unchanged".
      checked.refusal = std::string(label) + std::string(kChangeFailedStatus);
      return checked;
    }
    // A rest result skips both the note check and the range check.
    if (!isRest(result)) {
      const std::vector<int> notes = notesOf(result, userVoicings);
      if (notes.empty()) {
        checked.refusal = std::string(label) + std::string(kChangeNoNotesStatus);
        return checked;
      }
      // A chord that already reached outside may keep doing so, but no further.
      const std::vector<int> before = notesOf(chord, userVoicings);
      if (rangeOverflow(notes) > rangeOverflow(before)) {
        checked.refusal = std::string(label) + std::string(kChangeOutOfRangeStatus);
        return checked;
      }
    }
    checked.results.push_back(std::move(result));
  }
  return checked;
}

// A transform that hands back the results worked out beforehand, in the order
// the store asks for them (the order of the indices it is given).
Store::ChordTransform replay(std::vector<Chord> results) {
  // The results and the counter sit behind shared pointers, so every copy of the returned function
  // advances the same position. Once the results run out, a call returns its chord unchanged.
  auto shared = std::make_shared<std::vector<Chord>>(std::move(results));
  auto next = std::make_shared<size_t>(0);
  return [shared, next](const Chord& chord, const Chord*, const Chord*) {
    return *next < shared->size() ? (*shared)[(*next)++] : chord;
  };
}

Chord fittedAfter(const Chord& chord, const Chord& previous) {
  // With a rest on either side, the chord is returned untouched. Otherwise only inversion and
  // octave come from fitToPrevious; everything else of the chord is kept.
  if (isRest(chord) || isRest(previous)) return chord;
  const VoicingFit fit = fitToPrevious(previous, chord);
  Chord fitted = chord;
  fitted.inversion = fit.inversion;
  fitted.octave = fit.octave;
  return fitted;
}

// The chords the card voicing box and the octave caption look at: the
// selected chords that sound, or all selected ones when none does.
std::vector<const Chord*> consideredChords(const RowContext& context) {
  std::vector<const Chord*> chords;
  for (int index : context.selection.indices)
    if (!isRest(chordAt(context, index))) chords.push_back(&chordAt(context, index));
  // When every selected chord is a rest, all of them are taken, so a non-empty selection never
  // yields an empty list.
  if (chords.empty())
    for (int index : context.selection.indices) chords.push_back(&chordAt(context, index));
  return chords;
}

}  // namespace

RowContext rowContext(const Store& store) {
  // Built afresh on each press, so button state and change are judged on the same snapshot.
  return {store.state(), store.effectiveKey(), summarizeSelection(store.state())};
}

// The store receives the results tryChange already checked, replayed in order. What was checked,
// random draws included, is therefore exactly what is stored. Returns false after a refusal.
bool applyCheckedChange(Store& store, const std::vector<int>& indices,
                        const Store::ChordTransform& change, std::string_view label) {
  const WorkbenchState& state = store.state();
  CheckedChange checked = tryChange(state.progression, indices, change, state.userVoicings, label);
  if (checked.refusal) {
    store.setLastActionOverride(std::move(*checked.refusal));
    return false;
  }
  store.transformAt(indices, replay(std::move(checked.results)), label);
  return true;
}

// Transform row ---------------------------------------------------------------

RowButtonState transformButtonState(TransformKind kind, const RowContext& context) {
  const TransformButtonText& text = textOf(kind);
  const bool several = context.selection.multiple();
  // Flip is ready whatever the selection, with the flip-all tooltip when everything is selected. A
  // press with nothing selected still does nothing, because pressTransform tests that.
  if (kind == TransformKind::Flip)
    return ready(context.selection.all ? kFlipAllTooltip : text.tooltip);
  if (context.selection.empty()) return disabled(text.tooltip);

  // A neo-Riemannian button is spent when its step leaves every selected chord the same.
  if (const std::optional<int> step = neoRiemannianStep(kind)) {
    const bool changesNone = everySelected(
        context, [&](const Chord& c) { return sameChord(c, neoRiemannian(c, *step)); });
    return changesNone ? spent(text.spentTooltip) : ready(text.tooltip);
  }
  switch (kind) {
    case TransformKind::Bridge:
      if (const auto rule = neighbourRule(context)) return disabled(kBridgeDisabledTooltips[*rule]);
      return ready(text.tooltip);
    case TransformKind::Smooth:
      if (const auto rule = neighbourRule(context)) return disabled(kSmoothDisabledTooltips[*rule]);
      return ready(text.tooltip);
    // The test uses the effective key's root and mode, so a key change can make Conform ready
    // again.
    case TransformKind::Conform: {
      const Key key = context.key;
      const bool changesNone = everySelected(context, [&](const Chord& c) {
        return sameChord(c, conformToScale(c, key.root, key.mode, context.state.userVoicings));
      });
      if (changesNone) return spent(several ? kConformSpentSeveral : kConformSpentOne);
      return ready(text.tooltip);
    }
    // Func, Modal, Spin, Surprise and Flip's remaining cases are ready whenever something is
    // selected.
    default:
      return ready(text.tooltip);
  }
}

Store::ChordTransform transformChange(TransformKind kind, const RowContext& context,
                                      const RandomSource& random) {
  const Key key = context.key;
  const Complexity complexity = context.state.complexity;
  // Key, complexity and a copy of the user voicings are captured by value, so the returned
  // transforms do not refer back to the context.
  const UserVoicings voicings = context.state.userVoicings;
  using P = const Chord*;
  if (const std::optional<int> step = neoRiemannianStep(kind))
    return [step = *step](const Chord& c, P, P) { return neoRiemannian(c, step); };
  switch (kind) {
    case TransformKind::Func:
      return [=](const Chord& c, P previous, P) {
        return functionalSwap(c, complexity, key.mode, key.root, previous, voicings, random);
      };
    case TransformKind::Modal:
      return [=](const Chord& c, P previous, P) {
        return modalInterchange(c, key.mode, complexity, key.root, previous, voicings, random);
      };
    case TransformKind::Spin:
      return [=](const Chord& c, P previous, P) {
        return diatonicSpin(c, complexity, key.mode, key.root, previous, voicings, random);
      };
    case TransformKind::Surprise:
      return [=](const Chord& c, P previous, P) {
        return surpriseChord(c, previous, voicings, random);
      };
    case TransformKind::Bridge:
      return [=](const Chord& c, P previous, P next) {
        return bridgeChord(c, previous, next, voicings);
      };
    case TransformKind::Smooth:
      return [=](const Chord& c, P previous, P next) {
        return smoothChord(c, previous, next, key.root, key.mode, complexity, voicings);
      };
    case TransformKind::Flip:
      return [=](const Chord& c, P, P) { return negativeHarmony(c, key.root, voicings); };
    case TransformKind::Conform:
      return [=](const Chord& c, P, P) { return conformToScale(c, key.root, key.mode, voicings); };
    default:
      // Only the neo-Riemannian kinds, which returned above, would reach here; the chord is left
      // unchanged.
      return [](const Chord& c, P, P) { return c; };
  }
}

void pressTransform(Store& store, TransformKind kind, const RandomSource& random) {
  const RowContext context = rowContext(store);
  // Re-checking readiness means a press on a spent or disabled button changes nothing.
  if (context.selection.empty() || !transformButtonState(kind, context).ready()) return;
  const Store::ChordTransform change = transformChange(kind, context, random);
  // Every transform other than a flip with everything selected runs over the selected indices
  // only.
  if (kind != TransformKind::Flip || !context.selection.all) {
    applyCheckedChange(store, context.selection.indices, change, textOf(kind).status);
    return;
  }
  // Flip on everything mirrors the whole progression around the key, then
  // holds that key and swaps the mood, so a second flip comes straight back.
  const WorkbenchState& state = store.state();
  // Builds 0 to n-1, so all chords are checked and changed, not only the selection's indices.
  std::vector<int> every(state.progression.size());
  for (size_t k = 0; k < every.size(); ++k) every[k] = static_cast<int>(k);
  CheckedChange checked =
      tryChange(state.progression, every, change, state.userVoicings, kFlipAllStatus);
  if (checked.refusal) {
    store.setLastActionOverride(std::move(*checked.refusal));
    return;
  }
  // One undo step takes the whole flip back, key and mood included.
  store.applyToAllInKey(replay(std::move(checked.results)), std::string(kFlipAllStatus),
                        Key{context.key.root, otherMood(state.mood)});
}

// Voicing & Pitch row -----------------------------------------------------------

StepperState stepperState(StepperKind kind, const RowContext& context) {
  const StepperText& text = textOf(kind);
  const bool several = context.selection.multiple();
  const UserVoicings& voicings = context.state.userVoicings;
  StepperState shown;
  shown.caption = std::string(text.caption);
  // Both directions start ready with the one-chord or several-chord tooltip. An empty selection
  // disables both but keeps these tooltips rather than disabledTooltip.
  shown.down = ready(several ? text.down.tooltipSeveral : text.down.tooltipOne);
  shown.up = ready(several ? text.up.tooltipSeveral : text.up.tooltipOne);
  if (context.selection.empty()) {
    shown.down.availability = shown.up.availability = ButtonAvailability::Disabled;
    return shown;
  }
  // Rests count as passing, so a direction turns off only when every sounding selected chord meets
  // the rule. A selection of rests alone turns it off.
  const auto restOr = [&](auto rule) {
    return everySelected(context, [&](const Chord& c) { return isRest(c) || rule(c); });
  };
  bool downOff = false, upOff = false;
  switch (kind) {
    // Semitone and degree steps are never disabled by what the selection holds.
    case StepperKind::Semitone:
    case StepperKind::Degree:
      break;
    case StepperKind::Octave: {
      const std::vector<const Chord*> chords = consideredChords(context);
      // The list is non-empty here, so front() is valid. The caption reads "OCT: 3" when all
      // considered chords sit in octave 3, and "OCT: Many" when they differ.
      const bool same = std::ranges::all_of(
          chords, [&](const Chord* c) { return c->octave == chords.front()->octave; });
      shown.caption += same ? std::to_string(chords.front()->octave) : std::string(kOctaveMany);
      downOff = restOr([&](const Chord& c) { return !canShiftOctave(c, -1, voicings); });
      upOff = restOr([&](const Chord& c) { return !canShiftOctave(c, +1, voicings); });
      break;
    }
    case StepperKind::Inversion:
      downOff = upOff = restOr([&](const Chord& c) {
        std::set<int> classes;
        // Normalises negative notes, so -1 gives 11. A chord of only C3 and C4 has one class, and
        // both directions turn off.
        for (int note : notesOf(c, voicings)) classes.insert(((note % 12) + 12) % 12);
        return classes.size() < 2;
      });
      break;
    case StepperKind::Stretch:
      downOff = restOr(
          [&](const Chord& c) { return c.stretch.value_or(1) <= stretchLimits(c, voicings).min; });
      upOff = restOr(
          [&](const Chord& c) { return c.stretch.value_or(1) >= stretchLimits(c, voicings).max; });
      break;
    case StepperKind::Dirt:
      // Down needs some selected chord, rests included, with added intervals. Up turns off once
      // every sounding chord has eight or more notes.
      downOff = !someSelected(
          context, [](const Chord& c) { return c.addedIntervals && !c.addedIntervals->empty(); });
      upOff = restOr([&](const Chord& c) { return notesOf(c, voicings).size() >= 8; });
      break;
  }
  if (downOff) shown.down = disabled(text.down.disabledTooltip);
  if (upOff) shown.up = disabled(text.up.disabledTooltip);
  return shown;
}

Store::ChordTransform stepperChange(StepperKind kind, bool up, const RowContext& context,
                                    const RandomSource& random) {
  const Key key = context.key;
  const UserVoicings voicings = context.state.userVoicings;
  // Each press moves one step: +1 for up, -1 for down.
  const int steps = up ? 1 : -1;
  using P = const Chord*;
  switch (kind) {
    case StepperKind::Semitone:
      return [=](const Chord& c, P, P) { return transposeSemitones(c, steps); };
    case StepperKind::Degree:
      return [=](const Chord& c, P, P) { return scaleDegreeShift(c, steps, key.root, key.mode); };
    case StepperKind::Octave:
      return [=](const Chord& c, P, P) { return shiftOctave(c, steps, voicings); };
    case StepperKind::Inversion:
      return [=](const Chord& c, P, P) { return invert(c, steps, voicings); };
    case StepperKind::Stretch:
      return [=](const Chord& c, P, P) {
        return stepStretch(c, up ? StretchDirection::Up : StretchDirection::Down, voicings);
      };
    case StepperKind::Dirt:
      if (!up) return [](const Chord& c, P, P) { return cleanDirt(c); };
      return [=](const Chord& c, P, P) { return addDirt(c, key.root, key.mode, voicings, random); };
  }
  // Covers a kind value outside the listed ones by leaving the chord as it is.
  return [](const Chord& c, P, P) { return c; };
}

void pressStepper(Store& store, StepperKind kind, bool up, const RandomSource& random) {
  const RowContext context = rowContext(store);
  const StepperState shown = stepperState(kind, context);
  // The state is worked out again from the fresh context, so a disabled direction does nothing.
  if (!(up ? shown.up : shown.down).ready()) return;
  const StepperDirectionText& text = up ? textOf(kind).up : textOf(kind).down;
  applyCheckedChange(store, context.selection.indices, stepperChange(kind, up, context, random),
                     context.selection.multiple() ? text.statusSeveral : text.statusOne);
}

void pressComplexityLevel(Store& store) {
  const RowContext context = rowContext(store);
  // There is no spent check: any non-empty selection cycles, and refusals come only from
  // applyCheckedChange.
  if (context.selection.empty()) return;
  const Key key = context.key;
  applyCheckedChange(
      store, context.selection.indices,
      [key](const Chord& c, const Chord*, const Chord*) {
        return cycleComplexityLevel(c, key.mode, key.root);
      },
      kComplexityLevelStatus);
}

void pressChordType(Store& store) {
  const RowContext context = rowContext(store);
  if (context.selection.empty()) return;
  applyCheckedChange(
      store, context.selection.indices,
      [](const Chord& c, const Chord*, const Chord*) { return cycleChordType(c); },
      kChordTypeStatus);
}

RowButtonState rootButtonState(const RowContext& context) {
  const bool several = context.selection.multiple();
  if (context.selection.empty()) return disabled(kRootTooltipOne);
  const std::string& voicing = context.state.voicing;
  // Compared against the global voicing, so changing that voicing can make the button ready again.
  if (everySelected(context,
                    [&](const Chord& c) { return sameChord(c, rootPosition(c, voicing)); }))
    return spent(several ? kRootSpentSeveral : kRootSpentOne);
  return ready(several ? kRootTooltipSeveral : kRootTooltipOne);
}

void pressRoot(Store& store) {
  const RowContext context = rowContext(store);
  if (!rootButtonState(context).ready()) return;
  const std::string voicing = context.state.voicing;
  applyCheckedChange(
      store, context.selection.indices,
      [voicing](const Chord& c, const Chord*, const Chord*) { return rootPosition(c, voicing); },
      context.selection.multiple() ? kRootStatusSeveral : kRootStatusOne);
}

RowButtonState fitButtonState(const RowContext& context) {
  const Progression& progression = context.state.progression;
  if (progression.size() < 2 || context.selection.empty()) return disabled(kFitTooFew);
  const bool several = context.selection.multiple();
  bool fitAlready = false;
  // With everything selected, the whole fitProgression result is compared chord by chord using
  // sameChord.
  if (context.selection.all) {
    const Progression fitted = fitProgression(progression);
    fitAlready = std::ranges::equal(progression, fitted, sameChord);
  } else {
    fitAlready = std::ranges::all_of(context.selection.indices, [&](int index) {
      // The first chord leads on from the last.
      const int previous = index == 0 ? static_cast<int>(progression.size()) - 1 : index - 1;
      const Chord& chord = chordAt(context, index);
      return sameChord(chord, fittedAfter(chord, chordAt(context, previous)));
    });
  }
  if (fitAlready)
    return spent(context.selection.all ? kFitSpentAll : several ? kFitSpentSeveral : kFitSpentOne);
  return ready(context.selection.all ? kFitAllTooltip
               : several             ? kFitSeveralTooltip
                                     : kFitOneTooltip);
}

void pressFit(Store& store) {
  const RowContext context = rowContext(store);
  if (!fitButtonState(context).ready()) return;
  if (context.selection.all) {
    // Fitting everything goes to the store's own fitVoiceLeading, bypassing tryChange's refusal
    // checks.
    store.fitVoiceLeading();
    return;
  }
  const Chord last = context.state.progression.back();
  applyCheckedChange(
      store, context.selection.indices,
      [last](const Chord& c, const Chord* previous, const Chord*) {
        // previous comes from the progression before the change, so each chord is fitted after its
        // predecessor's old voicing. Only the first chord, whose previous is null, uses the copied
        // last chord.
        return fittedAfter(c, previous ? *previous : last);
      },
      kFitStatus);
}

CardVoicingState cardVoicingState(const RowContext& context) {
  CardVoicingState box;
  const auto tagOf = [](const Chord* c) {
    // A chord with custom notes is tagged CUSTOM whatever its voicing name.
    return c->customNotes ? std::string(kVoicingCustom) : c->voicing;
  };
  const std::vector<const Chord*> chords = consideredChords(context);
  if (!chords.empty()) {
    box.shown = tagOf(chords.front());
    if (std::ranges::any_of(chords, [&](const Chord* c) { return tagOf(c) != box.shown; }))
      box.shown = std::string(kVoicingMany);
  }
  // The Mixed entry is listed only while the shown tag is MANY.
  if (box.shown == kVoicingMany)
    box.entries.push_back({std::string(kVoicingManyLabel), std::string(kVoicingMany), false});
  // The Custom entry appears when some sounding selected chord has custom notes. Its third field
  // is true only for a single selection.
  if (someSelected(context, [](const Chord& c) { return !isRest(c) && c.customNotes; }))
    box.entries.push_back({std::string(kVoicingCustomLabel), std::string(kVoicingCustom),
                           !context.selection.multiple()});
  for (std::string_view style : kVoicingStyles)
    box.entries.push_back({std::string(style), std::string(style)});
  if (!context.state.userVoicings.empty()) {
    box.entries.push_back({std::string(kVoicingSeparator), "", false, true});
    for (const std::string& name : context.state.userVoicings.names())
      box.entries.push_back({name, name});
  }
  // The box is usable when some selected chord sounds. followGlobal is set when some sounding
  // selected chord isDetached from the global voicing.
  box.enabled = someSelected(context, [](const Chord& c) { return !isRest(c); });
  box.followGlobal = someSelected(
      context, [&](const Chord& c) { return !isRest(c) && isDetached(c, context.state.voicing); });
  return box;
}

void chooseCardVoicing(Store& store, std::string_view value) {
  const RowContext context = rowContext(store);
  if (!cardVoicingState(context).enabled) return;
  // A value that is neither a built-in style nor a user voicing name, such as the separator's
  // empty value, is ignored.
  if (isVoicingStyle(value) || context.state.userVoicings.contains(value))
    store.applyVoicingToSelected(std::string(value));
}

void pressRevoice(Store& store, const RandomSource& random) {
  const RowContext context = rowContext(store);
  // Revoice follows the card voicing box: it acts only when some selected chord sounds.
  if (!cardVoicingState(context).enabled) return;
  const UserVoicings voicings = context.state.userVoicings;
  applyCheckedChange(
      store, context.selection.indices,
      [voicings, random](const Chord& c, const Chord*, const Chord*) {
        // The chord's new spacing still passes through tryChange's note and range checks.
        return revoice(c, voicings, random);
      },
      kRevoiceStatus);
}

}  // namespace zandiro
