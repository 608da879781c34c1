#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

#include "state/store.h"
#include "state/transform_rows.h"
#include "ui/inspector/caption_box.h"
#include "ui/kit/dismissal_registry.h"
#include "ui/kit/drop_down_selector.h"
#include "ui/kit/extra_icons.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/section_row.h"

namespace zandiro {

// The inspector's two rows below its header row: Transform, which changes
// which chord a card is, and Voicing & Pitch, which changes how it sounds.
// Every button acts on the whole selection through the rules of
// state/transform_rows.h; the rows keep no state of their own and show the
// store again after every change. Their height follows their width, as the
// controls wrap onto further lines.
class TransformRowsView : public juce::Component {
 public:
  static constexpr int kRowGap = 12;
  static constexpr int kStepperButtonWidth = 28;
  static constexpr float kChevronSize = 16;
  static constexpr int kVoicingBoxWidth = 224;
  static constexpr int kVoicingCaptionWidth = 56;
  static constexpr int kVoicingIconWidth = 32;
  static constexpr float kSmallLabelSize = 10;

  struct PairedStepper {
    CaptionBox box;
    IconButton down{LineIcon::ChevronDown, {}};
    IconButton up{LineIcon::ChevronUp, {}};
  };

  TransformRowsView(Store& store, DismissalRegistry& dismissals);
  ~TransformRowsView() override;

  // Reads the store again; the rows call it on every change themselves.
  void refresh();

  KitButton& transformButton(TransformKind kind) { return *transforms[static_cast<size_t>(kind)]; }
  PairedStepper& stepper(StepperKind kind) { return *steppers[static_cast<size_t>(kind)]; }
  CaptionBox& complexityBox() { return complexity; }
  KitButton& levelButton() { return level; }
  KitButton& typeButton() { return type; }
  KitButton& rootButton() { return root; }
  KitButton& fitButton() { return fit; }
  CaptionBox& voicingBox() { return voicingBox_; }
  DropDownSelector& voicingSelector() { return voicingSelector_; }
  ExtraIconButton& revoiceButton() { return revoice; }
  ExtraIconButton& followGlobalButton() { return followGlobal; }
  SectionRow& transformRow() { return transformSection; }
  SectionRow& voicingRow() { return voicingSection; }

  // The height both rows need at `width`.
  int heightFor(int width) const;

  void resized() override;

 private:
  void placeControls();
  std::vector<int> controlWidths() const;

  Store& store;
  SectionRow transformSection, voicingSection;
  std::array<std::unique_ptr<KitButton>, kTransformButtons.size()> transforms;
  std::array<std::unique_ptr<PairedStepper>, kSteppers.size()> steppers;
  CaptionBox complexity;
  KitButton level, type, root, fit;
  CaptionBox voicingBox_;
  DropDownSelector voicingSelector_;
  ExtraIconButton revoice, followGlobal;
  std::vector<std::string> voicingValues;  // the drop-down's entries' values
  std::vector<bool> voicingChoosable;      // and which of them can be chosen
  std::vector<int> placedWidths;
  Subscription subscription;
};

}  // namespace zandiro
