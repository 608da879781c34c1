#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random.h"
#include "state/inspector_analysis.h"
#include "state/store.h"
#include "state/transform_row_texts.h"
#include "state/workbench_state.h"
#include "theory/music_types.h"

namespace zandiro {

// Whether a row button can be pressed: a spent one would change no selected
// chord, a disabled one does not apply to the selection at all. Both ignore
// presses and say why in their tooltip.
enum class ButtonAvailability { Ready, Spent, Disabled };

struct RowButtonState {
  ButtonAvailability availability = ButtonAvailability::Ready;
  std::string tooltip;
  bool ready() const { return availability == ButtonAvailability::Ready; }
};

// What every rule of the rows reads: the state, its effective key and the selection.
struct RowContext {
  const WorkbenchState& state;
  Key key;
  SelectionSummary selection;
};
RowContext rowContext(const Store& store);

// Transform row ---------------------------------------------------------------

RowButtonState transformButtonState(TransformKind kind, const RowContext& context);
// The change the button applies to one chord; `random` feeds the re-rolls.
Store::ChordTransform transformChange(TransformKind kind, const RowContext& context,
                                      const RandomSource& random);
// Applies the button to the selection as the store's actions; does nothing when
// it is not ready.
void pressTransform(Store& store, TransformKind kind, const RandomSource& random);

// Voicing & Pitch row -----------------------------------------------------------

struct StepperState {
  std::string caption;
  RowButtonState down, up;  // tooltips without the shortcut hint
};
StepperState stepperState(StepperKind kind, const RowContext& context);
// The change of one direction of a stepper (up: +1, down: -1).
Store::ChordTransform stepperChange(StepperKind kind, bool up, const RowContext& context,
                                    const RandomSource& random);
void pressStepper(Store& store, StepperKind kind, bool up, const RandomSource& random);

void pressComplexityLevel(Store& store);
void pressChordType(Store& store);

RowButtonState rootButtonState(const RowContext& context);
void pressRoot(Store& store);

RowButtonState fitButtonState(const RowContext& context);
void pressFit(Store& store);

// The card voicing box.
struct CardVoicingEntry {
  std::string label;
  std::string value;
  bool choosable = true;
  bool separator = false;
};
struct CardVoicingState {
  std::string shown;  // the common tag, "MANY" or "CUSTOM"
  std::vector<CardVoicingEntry> entries;
  bool enabled = false;  // the drop-down and Revoice
  bool followGlobal = false;
};
CardVoicingState cardVoicingState(const RowContext& context);
// Choosing "MANY", "CUSTOM" or anything not listed does nothing.
void chooseCardVoicing(Store& store, std::string_view value);
void pressRevoice(Store& store, const RandomSource& random);

// Safety for every change of the rows ------------------------------------------

// Applies `change` to the chords at `indices` through transformAt, after trying
// it: a change that throws, or leaves a sounding chord without notes or outside
// MIDI 0..127, changes nothing and says so in the status line. False then.
bool applyCheckedChange(Store& store, const std::vector<int>& indices,
                        const Store::ChordTransform& change, std::string_view label);

}  // namespace zandiro
