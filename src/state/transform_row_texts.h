/*
 * Holds the fixed texts of the Transform and the Voicing & Pitch rows: button labels, status-line
 * labels, tooltips, and the tooltips shown when a button is spent or disabled. transform_rows.cpp
 * picks among them by kind and by whether one or several chords are selected. It indexes
 * kTransformButtons and kSteppers by enum value, so each enum and its array must stay in the same
 * order. Status labels are handed to the store as a change's label and also begin any refusal
 * line.
 */
#pragma once

#include <array>
#include <string_view>

namespace zandiro {

// The buttons of the Transform row, in the order they are shown.
enum class TransformKind {
  // Each value's position is its index in kTransformButtons. Para, Lead, Rel and Slide are the
  // four that neoRiemannianStep maps to a step, and only they read spentTooltip.
  Para,
  Lead,
  Rel,
  Slide,
  Func,
  Modal,
  Spin,
  Surprise,
  Bridge,
  Smooth,
  Flip,
  Conform
};

// The status field names the change: on refusal it starts the status line, as in "Modal
// interchange failed — the progression is unchanged".
struct TransformButtonText {
  TransformKind kind;
  std::string_view label;
  std::string_view status;
  std::string_view tooltip;
  std::string_view spentTooltip;  // the neo-Riemannian ones; the others have rules of their own
};

// Entries must follow TransformKind's order, because the lookup in transform_rows.cpp indexes by
// the enum value rather than searching by kind. The empty spent tooltips are not read by the
// button state. Conform, when spent, uses kConformSpentOne or kConformSpentSeveral instead.
inline constexpr std::array<TransformButtonText, 12> kTransformButtons{{
    {TransformKind::Para, "PARA", "Neo-Riemannian Parallel (P)",
     "PARA — Neo-Riemannian Parallel exchange: swaps the major/minor third (e.g. C ↔ Cm)",
     "Non-Applicable — Neo-Riemannian Parallel only applies to major/minor-family chords and "
     "would produce no change"},
    {TransformKind::Lead, "LEAD", "Neo-Riemannian Leading-tone (L)",
     "LEAD — Neo-Riemannian Leading-tone exchange (e.g. C ↔ Em)",
     "Non-Applicable — Neo-Riemannian Leading-tone only applies to major/minor-family chords and "
     "would produce no change"},
    {TransformKind::Rel, "REL", "Neo-Riemannian Relative (R)",
     "REL — Neo-Riemannian Relative major/minor exchange (e.g. C ↔ Am)",
     "Non-Applicable — Neo-Riemannian Relative only applies to major/minor-family chords and "
     "would produce no change"},
    {TransformKind::Slide, "SLIDE", "Neo-Riemannian Slide (S)",
     "SLIDE — Neo-Riemannian Slide exchange: shifts the root by a half-step and swaps quality "
     "(e.g. C ↔ C#m)",
     "Non-Applicable — Neo-Riemannian Slide only applies to major/minor-family chords and would "
     "produce no change"},
    {TransformKind::Func, "Func", "Functional",
     "Func — Functional swap: replaces the chord with another that plays the same role in the "
     "active key",
     ""},
    {TransformKind::Modal, "Modal", "Modal interchange",
     "Modal — Modal interchange: borrows a chord from the parallel scale (Major ↔ Minor)", ""},
    {TransformKind::Spin, "Spin", "Diatonic Spin",
     "Spin — Diatonic spin: shuffles to any random diatonic chord in the active key", ""},
    {TransformKind::Surprise, "Surprise", "Surprise",
     "Surprise — Replaces the chord with a random one, anchored near its current pitch", ""},
    {TransformKind::Bridge, "Bridge", "Bridge",
     "Bridge — Turn the selected chord into a passing chord or secondary dominant that connects "
     "its two neighbours",
     ""},
    {TransformKind::Smooth, "Smooth", "Smooth",
     "Smooth — Replace the chord with the in-key chord that moves the fewest notes from both "
     "neighbours, keeping common tones. Respects Complexity",
     ""},
    {TransformKind::Flip, "Flip", "Negative harmony",
     "Flip — Negative harmony: reflects the selected chord across the key axis, e.g. G → Fm or "
     "Am → E♭. Lock the key to keep the axis fixed.",
     ""},
    {TransformKind::Conform, "Conform", "Conform to scale",
     "Conform to Scale — Snap out-of-scale notes to the nearest scale positions", ""},
}};

// The label of a flip over every chord. It names both any refusal and the single store change that
// mirrors the chords and swaps the mood.
inline constexpr std::string_view kFlipAllStatus = "Flip all";
// Replaces Flip's own tooltip whenever the whole progression is selected. Flip's button is ready
// in either case.
inline constexpr std::string_view kFlipAllTooltip =
    "Flip — Negative harmony: reflects all chords across the key axis (Major ↔ Minor mirror). "
    "Locks the key and swaps mood for clean back-and-forth round-tripping.";

// Bridge and Smooth: several chords, the first chord, the last chord.
inline constexpr std::array<std::string_view, 3> kBridgeDisabledTooltips{
    "Non-Applicable — Bridge only works on a single chord, not a multi-selection",
    "Non-Applicable — Bridge needs a previous chord to build a passing chord toward this one",
    "Non-Applicable — Bridge needs a following chord to build a passing chord toward it"};
// Like the Bridge texts, these are indexed by neighbourRule's answer: 0 for a multi-selection, 1
// when the one chord is first, 2 when it is last. A one-chord progression counts as first.
inline constexpr std::array<std::string_view, 3> kSmoothDisabledTooltips{
    "Non-Applicable — Smooth works on a single chord, not a multi-selection",
    "Non-Applicable — Smooth needs a previous chord to lead from",
    "Non-Applicable — Smooth needs a following chord to lead to"};

// Conform is spent when conforming to the effective key's scale leaves every selected chord the
// same. This text is for one selected chord, the next for several.
inline constexpr std::string_view kConformSpentOne =
    "Already Conformed — The chord already fits the active scale";
inline constexpr std::string_view kConformSpentSeveral =
    "Already Conformed — Every selected chord already fits the active scale";

// What the status line says when a change is refused; the change's status label goes first.
inline constexpr std::string_view kChangeFailedStatus = " failed — the progression is unchanged";
// A change is refused when rangeOverflow of its new notes exceeds that of the old ones, so a
// change may keep an existing overflow but not grow it. Like the failure text, it begins with a
// space because it is appended straight after the label.
inline constexpr std::string_view kChangeOutOfRangeStatus =
    " would leave a chord outside the MIDI range — the progression is unchanged";
// Given when a result that is not a rest yields no notes. Rest results skip this check.
inline constexpr std::string_view kChangeNoNotesStatus =
    " would leave a chord without notes — the progression is unchanged";

// The Voicing & Pitch row's steppers, in the order they are shown.
enum class StepperKind { Semitone, Degree, Octave, Inversion, Stretch, Dirt };

// One direction of a stepper. Status and tooltip each come in a one-chord and a several-chord
// form, chosen by whether the selection holds more than one chord.
struct StepperDirectionText {
  std::string_view statusOne;
  std::string_view statusSeveral;
  std::string_view tooltipOne;
  std::string_view tooltipSeveral;
  std::string_view shortcut;  // "" for none
  // Replaces the tooltip when the selected chords disable this direction. An empty selection
  // disables both directions but keeps the normal tooltips. Semitone and Degree, which nothing
  // else disables, therefore leave this empty.
  std::string_view disabledTooltip;
};

struct StepperText {
  StepperKind kind;
  std::string_view caption;  // the octave stepper adds the octave
  StepperDirectionText down;
  StepperDirectionText up;
};

// Entries follow StepperKind's order for the same reason as kTransformButtons. Octave's disabled
// texts show when no sounding selected chord can shift that way. Inversion disables both ways at
// once, when every sounding selected chord has fewer than two pitch classes, hence the same text
// twice. Stretch stops at the chord's stretch limits. Dirt's down side needs some selected chord
// with added intervals, and its up side is disabled once every sounding selected chord has eight
// or more notes.
inline constexpr std::array<StepperText, 6> kSteppers{{
    {StepperKind::Semitone,
     "Semi",
     {"Semitone down", "Selected semitone down",
      "Semitone Down — Lower the selected chord by one semitone",
      "Semitone Down — Lower all selected chords by one semitone", "Alt+↓", ""},
     {"Semitone up", "Selected semitone up",
      "Semitone Up — Raise the selected chord by one semitone",
      "Semitone Up — Raise all selected chords by one semitone", "Alt+↑", ""}},
    {StepperKind::Degree,
     "SD",
     {"Scale degree down", "Selected scale degree down",
      "Scale Degree Down — Move the selected chord down one diatonic scale degree",
      "Scale Degree Down — Move all selected chords down one diatonic scale degree", "Mod+Shift+↓",
      ""},
     {"Scale degree up", "Selected scale degree up",
      "Scale Degree Up — Move the selected chord up one diatonic scale degree",
      "Scale Degree Up — Move all selected chords up one diatonic scale degree", "Mod+Shift+↑",
      ""}},
    {StepperKind::Octave,
     "OCT: ",
     {"Octave down", "Selected octave down", "Octave Down — Lower the selected chord by one octave",
      "Octave Down — Lower all selected chords by one octave", "Alt+Shift+↓",
      "Lowest Octave — The bottom note already sits at the lowest pitch MIDI can carry"},
     {"Octave up", "Selected octave up", "Octave Up — Raise the selected chord by one octave",
      "Octave Up — Raise all selected chords by one octave", "Alt+Shift+↑",
      "Highest Octave — The top note already sits at the highest pitch MIDI can carry"}},
    {StepperKind::Inversion,
     "Inv",
     {"Invert down", "Selected invert down",
      "Invert Down — Cycle the selected chord to the previous inversion",
      "Invert Down — Cycle all selected chords to the previous inversion", "Mod+↓",
      "No Inversion — A unison has a single chord tone, so there is nothing to invert (use "
      "Octave to move it)"},
     {"Invert up", "Selected invert up",
      "Invert Up — Cycle the selected chord to the next inversion",
      "Invert Up — Cycle all selected chords to the next inversion", "Mod+↑",
      "No Inversion — A unison has a single chord tone, so there is nothing to invert (use "
      "Octave to move it)"}},
    {StepperKind::Stretch,
     "Stretch",
     {"Contract voicing spacing", "Contract voicing spacing of selected",
      "Contract Voicing — Squeeze the physical pitch register spacing relative to the bass note",
      "Contract Voicing — Squeeze the physical pitch register spacing relative to the bass note",
      "", "Minimum Spacing — Spacing cannot be contracted any further relative to the bass note"},
     {"Expand voicing spacing", "Expand voicing spacing of selected",
      "Stretch Voicing — Expand the physical pitch register spacing relative to the bass note",
      "Stretch Voicing — Expand the physical pitch register spacing relative to the bass note", "",
      "Maximum Spacing — Spacing cannot be expanded any further relative to the bass note"}},
    {StepperKind::Dirt,
     "Dirt",
     {"Clean dirt", "Clean dirt", "Clean Dirt — Remove the highest added diatonic note",
      "Clean Dirt — Remove the highest added diatonic note", "",
      "No Dirt — There are no added dirt notes to remove"},
     {"Apply dirt", "Apply dirt",
      "Dirt — Dial in random diatonic pitches near the boundaries to enrich harmonic density, or "
      "dial them back out cleanly (LIFO order)",
      "Dirt — Dial in random diatonic pitches near the boundaries to enrich harmonic density, or "
      "dial them back out cleanly (LIFO order)",
      "", "Maximum Dirt — Dirt is already at maximum density"}},
}};

// Appended to the octave caption "OCT: " when the considered chords differ in octave. When they
// agree, the octave number goes there instead, as in "OCT: 3".
inline constexpr std::string_view kOctaveMany = "Many";

inline constexpr std::string_view kComplexityBoxCaption = "CMPLX";
inline constexpr std::string_view kComplexityBoxTooltip =
    "Complexity — Cycle complexity level and type quality";
inline constexpr std::string_view kComplexityLevelLabel = "Level";
// Labels the change that cycles every selected chord's complexity level. That press needs only a
// non-empty selection and has no spent state.
inline constexpr std::string_view kComplexityLevelStatus = "Complexity Level";
inline constexpr std::string_view kComplexityLevelTooltip =
    "Complexity Level — Cycle complexity level from Dyads to Alterations";
inline constexpr std::string_view kChordTypeLabel = "Type";
// Labels the chord-type cycle, which like the level cycle runs on any non-empty selection.
inline constexpr std::string_view kChordTypeStatus = "Chord Type";
inline constexpr std::string_view kChordTypeTooltip =
    "Chord Type — Cycle chord qualities within active complexity levels";

inline constexpr std::string_view kRootLabel = "Root";
inline constexpr std::string_view kRootStatusOne = "Root position";
inline constexpr std::string_view kRootStatusSeveral = "Selected root position";
// An empty selection shows this one-chord text on a disabled button.
inline constexpr std::string_view kRootTooltipOne =
    "Root Position — Bring the selected chord to its standard root position and global voicing";
inline constexpr std::string_view kRootTooltipSeveral =
    "Root Position — Bring all selected chords to their standard root position and global "
    "voicing";
// Spent when every selected chord already equals its root position under the global voicing.
inline constexpr std::string_view kRootSpentOne =
    "Already in Root Position — The chord is already at inversion 0 and matches the global "
    "voicing";
inline constexpr std::string_view kRootSpentSeveral =
    "Already in Root Position — All selected chords are already at inversion 0 and match the "
    "current global voicing";

inline constexpr std::string_view kFitLabel = "Fit";
inline constexpr std::string_view kFitStatus = "Fit selected chord";
// Shown on a disabled button when the progression has fewer than two chords or nothing is
// selected.
inline constexpr std::string_view kFitTooFew =
    "Non-Applicable — Add at least one more chord to the progression to fit voice-leading";
// Used when everything is selected and fitting the whole progression changes no chord.
inline constexpr std::string_view kFitSpentAll =
    "Already Fit — The whole progression is already optimized for smooth voice-leading";
inline constexpr std::string_view kFitSpentSeveral =
    "Already Fit — Every selected chord is already optimized against its predecessor";
inline constexpr std::string_view kFitSpentOne =
    "Already Fit — The chord is already optimized against its predecessor";
inline constexpr std::string_view kFitAllTooltip =
    "Smooth Voice-Leading — Optimize voice-leading across the whole progression";
inline constexpr std::string_view kFitSeveralTooltip =
    "Fit Voicing — Fit the selected chords to their preceding chords for smooth voice-leading";
// With one chord selected, the first chord is fitted after the last: in a four-chord progression,
// chord 1 follows chord 4.
inline constexpr std::string_view kFitOneTooltip =
    "Fit Voicing — Fit the chord to the preceding one for smooth voice-leading (wraps to the "
    "last chord if it is the first)";

inline constexpr std::string_view kCardVoicingCaption = "Voicing";
inline constexpr std::string_view kCardVoicingCaptionTooltip =
    "Voicing — The voicing used by the selected card, overriding the global Performance Voicing";
inline constexpr std::string_view kCardVoicingName = "Card voicing";
// Shown in the card voicing box when the considered chords carry different voicing tags. Only then
// is a "Mixed / Many" entry listed.
inline constexpr std::string_view kVoicingMany = "MANY";
inline constexpr std::string_view kVoicingManyLabel = "Mixed / Many";
// The tag of any chord with custom notes, used in place of its voicing name.
inline constexpr std::string_view kVoicingCustom = "CUSTOM";
inline constexpr std::string_view kVoicingCustomLabel = "Custom / Edited";
// Placed before the user voicing names, and only when there are some.
inline constexpr std::string_view kVoicingSeparator = "──────────";
inline constexpr std::string_view kRevoiceName = "Revoice";
inline constexpr std::string_view kRevoiceStatus = "Revoice voicing";
inline constexpr std::string_view kRevoiceTooltip =
    "Revoice — Rearrange the spacing of the same notes. The card then keeps its own voicing and "
    "stops following the global Performance Voicing.";
inline constexpr std::string_view kFollowGlobalName = "Follow global voicing";
inline constexpr std::string_view kFollowGlobalTooltip =
    "Follow Global — Drop the card's own voicing and go back to following the global Performance "
    "Voicing";

inline constexpr std::string_view kTransformCaption = "Transform";
inline constexpr std::string_view kVoicingPitchCaption = "Voicing & Pitch";

}  // namespace zandiro
