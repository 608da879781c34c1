/*
 * Renders the Help & About drawer off-screen and saves a PNG snapshot of each of its states, once
 * per theme. writeHelpScreenshots runs writeTheme for the light theme and then the dark one.
 * writeTheme puts an open HelpDrawer in a themed Background window and moves its content through a
 * fixed order of states, saving after each. The order is: all chapters closed, each chapter open
 * on its own, the first reference group scrolled into view, a matching search and a search with no
 * matches. Each step first undoes what the step before it left open or scrolled.
 */
#include "ui/help/help_screenshots.h"

#include <algorithm>
#include <array>
#include <iostream>

#include "ui/help/help_drawer.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 800;
// Index into the reference groups and must be valid for referenceGroupHeader. Index 0 is the first
// row of the parameter reference's group table.
constexpr size_t kShownGroup = 0;  // "Header": entries, and Complexity's six options as children

class Background : public juce::Component {
 public:
  void paint(juce::Graphics& g) override { g.fillAll(paletteOf(*this).bg.colour()); }
};

bool save(juce::Component& component, const juce::File& file) {
  // Snapshots the whole component with its children at scale 1, so the PNG is kWidth by kHeight
  // pixels.
  const auto image = component.createComponentSnapshot(component.getLocalBounds(), true, 1);
  // Deleted first because a juce::FileOutputStream on an existing file writes after its old
  // contents.
  file.deleteFile();
  juce::FileOutputStream out(file);
  juce::PNGImageFormat png;
  const bool written = out.openedOk() && png.writeImageToStream(image, out);
  std::cout << (written ? "wrote " : "could not write ") << file.getFullPathName() << "\n";
  return written;
}

// setText with false sends no change message, so onTextChange is called by hand to make the drawer
// run the search and lay out its results.
void search(HelpContent& content, const char* text) {
  content.searchField().setText(text, false);
  content.searchField().onTextChange();
}

bool writeTheme(Theme theme, const juce::File& directory) {
  ThemeLookAndFeel look(theme);
  Background window;
  window.setLookAndFeel(&look);
  window.setSize(kWidth, kHeight);
  HelpDrawer drawer({}, KeyPlatform::Other, true);
  window.addChildComponent(drawer);
  drawer.open();
  HelpContent& content = drawer.content();

  const juce::String name(themeName(theme).data());
  // Builds names such as "help-search-<theme name>.png", all in `directory`.
  const auto file = [&](const char* state) {
    return directory.getChildFile(juce::String("help-") + state + "-" + name + ".png");
  };
  bool ok = save(window, file("closed-chapters"));
  constexpr std::array<const char*, 3> kChapterFiles{"how-it-works", "keyboard-shortcuts",
                                                     "parameter-reference"};
  // The bound is the smaller of the chapter count and the three names, so no name is indexed past
  // its end. Chapters beyond the third get no file.
  for (size_t i = 0; i < std::min(content.chapterCount(), kChapterFiles.size()); ++i) {
    content.closeChapters();
    // The toggle is set without notification, so relayout is called by hand to show the opened
    // chapter.
    content.chapterHeader(i).setToggleState(true, juce::dontSendNotification);
    content.relayout(content.getWidth());
    ok &= save(window, file(kChapterFiles[i]));
  }
  // The reference with one group open, scrolled to it: entries, and child
  // entries behind their rule.
  content.referenceGroupHeader(kShownGroup).setToggleState(true, juce::dontSendNotification);
  content.relayout(content.getWidth());
  // When the content sits in a Viewport, the view is moved so the group header lands 48 pixels
  // below the top. Without a Viewport, the shot is taken unscrolled.
  auto* viewport = content.findParentComponentOfClass<juce::Viewport>();
  if (viewport != nullptr)
    viewport->setViewPosition(0, content.referenceGroupHeader(kShownGroup).getY() - 48);
  ok &= save(window, file("parameter-reference-group"));
  // Scrolls back to the top so the search shots start from the first line.
  if (viewport != nullptr) viewport->setViewPosition(0, 0);
  content.closeChapters();
  search(content, "loop selection");
  ok &= save(window, file("search"));
  search(content, "flute");
  ok &= save(window, file("no-matches"));
  drawer.close();
  // Detached before `look` is destroyed at the end of this scope, so the window never points to a
  // deleted look-and-feel.
  window.setLookAndFeel(nullptr);
  return ok;
}

}  // namespace

bool writeHelpScreenshots(const juce::File& directory) {
  bool ok = true;
  // `&=` keeps going after a failure, so both themes are always attempted and one false result
  // makes the total false.
  for (Theme theme : {Theme::Light, Theme::Dark}) ok &= writeTheme(theme, directory);
  return ok;
}

}  // namespace zandiro
