#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "state/commands.h"
#include "state/key_value_store.h"
#include "state/notification_names.h"
#include "state/store.h"
#include "ui/frame/bottom_row.h"
#include "ui/frame/frame_layout.h"
#include "ui/frame/notifications.h"

namespace zandiro {

struct FrameServices {
  Store& store;
  Commands& commands;
  KeyValueStore& storage;  // where the theme is kept
  Notifications& notifications;
};

// The main window's content: the six regions in one centred column, which
// scrolls when the window is shorter than the regions. Shows the store's
// status and history availability in the bottom row, and carries out the
// theme switch and the desktop menu's events.
class Frame : public juce::Component {
 public:
  explicit Frame(FrameServices services);
  ~Frame() override;

  // A region's controls in place of its empty panel. Not for the bottom row,
  // whose right half takes the file and sharing bar through bottomRow().
  void setRegionContent(Region region, std::unique_ptr<juce::Component> content);
  void setRegionHeight(Region region, int height);
  // Where a region's content goes, given the region and the column's width;
  // by default the region itself. For content that reaches past its region,
  // like a row that scrolls under the window's margins.
  using RegionBoundsRule = std::function<juce::Rectangle<int>(juce::Rectangle<int>, int)>;
  void setRegionBoundsRule(Region region, RegionBoundsRule rule);
  juce::Component& region(Region region);
  BottomRow& bottomRow() { return bottom; }
  const FrameLayout& layout() const { return current; }
  juce::Viewport& scroller() { return viewport; }

  void handleShellEvent(std::string_view event);
  // Flips the theme of the whole window and keeps it for the next start.
  void toggleTheme();

  void paint(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  void showStore();

  FrameServices services;
  juce::Viewport viewport;
  juce::Component column;
  std::array<std::unique_ptr<juce::Component>, kRegionCount - 1> regions;
  BottomRow bottom;
  RegionHeights heights = kRegionHeights;
  std::array<RegionBoundsRule, kRegionCount - 1> boundsRules;
  FrameLayout current;
  Subscription subscription;
};

}  // namespace zandiro
