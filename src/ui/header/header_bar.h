/*
 * Declares the top panel, which owns the key, mood, detected-key, accidentals, complexity,
 * Regenerate and Type In controls inside a fading viewport and a row component. Each control is
 * exposed by reference so that other code, such as the screenshot writer, can drive it. The panel
 * reads and writes the shared Store reached through UiServices. While Type In is open,
 * preferredHeight is asked again, because the panel then holds only the Type In row.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "state/store.h"
#include "ui/frame/notifications.h"
#include "ui/frame/ui_services.h"
#include "ui/header/detected_key_button.h"
#include "ui/header/header_glyphs.h"
#include "ui/header/type_in_row.h"
#include "ui/kit/captioned_group.h"
#include "ui/kit/drop_down_selector.h"
#include "ui/kit/edge_fades.h"
#include "ui/kit/kit_button.h"
#include "ui/kit/segmented_control.h"

namespace zandiro {

// The top region: key, mood, detected key, accidentals, complexity,
// Regenerate and Type In, in three groups on one sideways-scrolling row.
// While Type In is open the panel holds only its row.
class HeaderBar : public juce::Component {
 public:
  // Layout spacing and minimum widths for the row, used by the layout code in the implementation.
  static constexpr int kInnerMargin = 12;
  static constexpr int kMinGroupGap = 20;
  static constexpr int kControlGap = 16;
  static constexpr int kKeyWidth = 56;
  static constexpr int kRegenerateMinWidth = 100;

  explicit HeaderBar(UiServices& services);
  ~HeaderBar() override;

  // writeHeaderScreenshots sizes the header to this height twice: once with Type In closed and
  // once with it open.
  int preferredHeight() const;

  // These accessors return references to owned children, valid only while the header exists.
  DropDownSelector& keySelector() { return key; }
  SegmentedControl& moodControl() { return mood; }
  DetectedKeyButton& detectedButton() { return detected; }
  GlyphButton& accidentalsButton() { return accidentals; }
  SegmentedControl& complexityControl() { return complexity; }
  KitButton& regenerateButton() { return regenerate; }
  TypeInButton& typeInButton() { return typeIn; }
  // The screenshot writer calls open() and cancel() here to switch the panel between its two
  // states.
  TypeInRow& typeInRow() { return typeInOpen; }

  void paint(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  void showStore();
  void layOutRow();
  void adoptDetectedKey();

  UiServices& services;
  Store& store;

  FadingViewport scroller;
  juce::Component row;
  CaptionedGroup keyGroup, detectedGroup, typeInGroup;
  DropDownSelector key;
  SegmentedControl mood;
  DetectedKeyButton detected;
  GlyphButton accidentals;
  SegmentedControl complexity;
  KitButton regenerate;
  TypeInButton typeIn;
  TypeInRow typeInOpen;

  // Declared after the controls, so it is destroyed before them, in reverse member order.
  Subscription subscription;
  Notifications::Listener focusTypeIn;
};

}  // namespace zandiro
