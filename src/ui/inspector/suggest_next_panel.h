#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "state/store.h"
#include "state/suggest_panel.h"
#include "ui/inspector/inspector_label.h"
#include "ui/inspector/suggestion_chip.h"
#include "ui/kit/kit_button.h"
#include "ui/kit/section_row.h"
#include "ui/kit/segmented_control.h"

namespace zandiro {

// The Suggest Next panel, which stands in for the whole inspector while the
// store has a suggestions place: a header line naming the anchor, the append
// mode and Close, and below it the four sections of suggestion chips in two
// columns. Everything is worked out from the store again on every change.
class SuggestNextPanel : public juce::Component {
 public:
  static constexpr int kHeaderHeight = 40;
  static constexpr int kGap = 6;
  static constexpr int kColumnGap = 12;
  static constexpr int kLineGap = 12;

  // `preview` sounds notes, `stopPreview` silences them.
  SuggestNextPanel(Store& store, std::function<void(std::vector<int>)> preview,
                   std::function<void()> stopPreview);
  ~SuggestNextPanel() override;

  // Reads the store; shows nothing while the panel is closed.
  void refresh();
  // Silences a chip that is held down.
  void stopHeldPreview();

  // The height of the body's two lines of sections.
  static int bodyHeight();
  int preferredHeight(int rowsHeight) const;

  InspectorLabel& anchorCaption() { return caption; }
  InspectorLabel& anchorName() { return name; }
  InspectorLabel& anchorPosition() { return position; }
  SegmentedControl& appendMode() { return mode; }
  KitButton& closeButton() { return close; }
  SectionRow& section(size_t index) { return *sections[index]; }
  std::vector<std::unique_ptr<SuggestionChip>>& chipsOf(size_t index) { return chips[index]; }

  void resized() override;

 private:
  Store& store;
  std::function<void(std::vector<int>)> preview;
  std::function<void()> stopPreview;

  InspectorLabel caption, name, dot, position, modeDot;
  InspectorLabel modeCaption;
  SegmentedControl mode;
  KitButton close;
  std::array<std::unique_ptr<SectionRow>, 4> sections;
  std::array<std::vector<std::unique_ptr<SuggestionChip>>, 4> chips;
  std::optional<SuggestPanelModel> shown;
  Subscription subscription;
};

}  // namespace zandiro
