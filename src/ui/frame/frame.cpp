/*
 * Builds the main window's content: a viewport scrolls a column that holds five region components
 * and the bottom row. The constructor wires the bottom row's buttons to the store and the theme,
 * subscribes so that showStore refreshes history and status when the store changes, and shows the
 * current state once. Each region setter stores its change and then runs resized again, which lays
 * the column out with layoutFrame and places every child. The destructor unsubscribes before the
 * frame's members go.
 */
#include "ui/frame/frame.h"

#include <algorithm>

#include "state/key_map.h"
#include "ui/frame/region_placeholder.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// One name per placeholder, in the order of Region and without the bottom row, so index i here
// matches regions[i].
constexpr std::array<const char*, kRegionCount - 1> kRegionNames{
    "Header", "Transport bar", "Timeline", "Inspector", "Keyboard bar"};
constexpr int kScrollBarThickness = 8;

}  // namespace

Frame::Frame(FrameServices services) : services(services) {
  setOpaque(true);
  viewport.setScrollBarsShown(true, false);
  viewport.setScrollBarThickness(kScrollBarThickness);
  // False leaves ownership with the frame, because column is a member and not a heap object.
  viewport.setViewedComponent(&column, false);
  addAndMakeVisible(viewport);

  for (size_t i = 0; i < regions.size(); ++i) {
    // Placeholders stay until setRegionContent replaces them.
    regions[i] = std::make_unique<RegionPlaceholder>(kRegionNames[i]);
    column.addAndMakeVisible(*regions[i]);
  }
  column.addAndMakeVisible(bottom);

  // The lambda captures only this, so this-> picks the member services and not the constructor
  // parameter of the same name.
  bottom.undoButton().onClick = [this] { this->services.store.undo(); };
  bottom.redoButton().onClick = [this] { this->services.store.redo(); };
  bottom.themeSwitch().onClick = [this] { toggleTheme(); };

  subscription = services.store.subscribe([this] { showStore(); });
  // Shows the state as it is now rather than waiting for the first change.
  showStore();
}

Frame::~Frame() { subscription.unsubscribe(); }

void Frame::setRegionContent(Region region, std::unique_ptr<juce::Component> content) {
  jassert(region != Region::BottomRow && content != nullptr);
  // The jassert stops debug builds; release builds return here and leave the slot unchanged.
  if (region == Region::BottomRow || content == nullptr) return;
  auto& slot = regions[regionIndex(region)];
  // The old component is detached while it is still alive; the move below then deletes it.
  column.removeChildComponent(slot.get());
  slot = std::move(content);
  column.addAndMakeVisible(*slot);
  resized();
}

void Frame::setRegionHeight(Region region, int height) {
  // A negative height such as -5 becomes 0. For the bottom row this is one line's height, which
  // layoutFrame doubles when the row stacks.
  heights[regionIndex(region)] = std::max(0, height);
  resized();
}

void Frame::setRegionBoundsRule(Region region, RegionBoundsRule rule) {
  // The bottom row is placed by BottomRow::boundsForLine, and boundsRules has no slot for it.
  if (region == Region::BottomRow) return;
  boundsRules[regionIndex(region)] = std::move(rule);
  resized();
}

juce::Component& Frame::region(Region region) {
  if (region == Region::BottomRow) return bottom;
  return *regions[regionIndex(region)];
}

void Frame::showStore() {
  const Store& store = services.store;
  bottom.setHistoryAvailable(store.canUndo(), store.canRedo());
  // A MIDI error, when there is one, takes the place of the status text.
  bottom.setStatus(statusDisplayFor(store.statusText(), store.state().midiError));
}

void Frame::handleShellEvent(std::string_view event) {
  if (event == kMenuHelpEvent) services.notifications.post(kOpenHelpNotification);
  if (event == kMenuCopyRomansEvent) services.commands.copyRomanNumerals();
}

void Frame::toggleTheme() {
  auto* themed = dynamic_cast<ThemeLookAndFeel*>(&getLookAndFeel());
  // Only a ThemeLookAndFeel has a theme to flip; with any other look-and-feel the switch does
  // nothing.
  if (themed == nullptr) return;
  const Theme next = flipped(themed->theme());
  themed->setTheme(next);
  // Sent from the top level so every component in the window picks up the new palette.
  getTopLevelComponent()->sendLookAndFeelChange();
  // A refused write costs only the next start's theme; the switch still acts.
  (void)storeTheme(services.storage, next);
}

void Frame::paint(juce::Graphics& g) { g.fillAll(paletteOf(*this).bg); }

void Frame::resized() {
  viewport.setBounds(getLocalBounds());
  // The first pass at full width decides whether the vertical scroll bar shows. For example,
  // content 700 high in a window 600 high scrolls, so the second pass runs 8 px narrower, and that
  // can also make the bottom row stack.
  const bool scrolls = layoutFrame(getWidth(), heights).contentHeight > getHeight();
  const int width = getWidth() - (scrolls ? kScrollBarThickness : 0);
  current = layoutFrame(width, heights);
  // The column is never shorter than the window.
  column.setSize(width, std::max(current.contentHeight, getHeight()));
  for (size_t i = 0; i < regions.size(); ++i) {
    const auto& rule = boundsRules[i];
    // A rule gets the region's rectangle and the column's width.
    regions[i]->setBounds(rule ? rule(current.regions[i], width) : current.regions[i]);
  }
  bottom.setWindowWidth(width);
  bottom.setBounds(BottomRow::boundsForLine(current[Region::BottomRow]));
}

}  // namespace zandiro
