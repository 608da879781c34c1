#pragma once

#include "ui/header/detected_key.h"
#include "ui/kit/kit_button.h"

namespace zandiro {

// The Detected button: quiet and inert while the keys match; a bordered,
// clickable button while they differ, with an amber dot in conflict.
class DetectedKeyButton : public KitButton {
 public:
  static constexpr int kWidth = 80;
  static constexpr float kConflictDotSize = 6;
  static constexpr float kConflictDotInset = 7;

  DetectedKeyButton();

  void show(const DetectedKeyView& view);
  bool showsConflict() const { return conflict; }

  void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

 protected:
  // Note names keep their case: "Bb MAJ", not "BB MAJ".
  void paintContent(juce::Graphics& g, juce::Rectangle<float> box,
                    const ButtonColours& colours) override;

 private:
  bool conflict = false;
};

}  // namespace zandiro
