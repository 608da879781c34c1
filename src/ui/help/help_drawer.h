#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/help/help_search.h"
#include "ui/help/parameter_reference.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/text_field.h"
#include "ui/kit/theme.h"

namespace zandiro {

// Where the drawer's links lead, and where a failure to build its content
// goes. Empty web addresses hide their links.
struct HelpLinks {
  std::function<bool(std::string_view address, std::string_view title)> openDocument;
  std::function<bool(std::string_view address)> openExternal;
  std::string contactAddress;
  std::string websiteAddress;
  std::string communityAddress;
  // A programming error found while the content is built (a reference text
  // without " — "): the host replaces the interface with the error screen. It
  // may be called from the drawer's constructor, so the host acts after it returns.
  std::function<void(const std::string& message)> stopInterface;
};

class HelpContent;

// The search field: Escape goes to `onEscape` at once and no further.
class HelpSearchField : public TextField {
 public:
  std::function<void()> onEscape;
  bool keyPressed(const juce::KeyPress& key) override;
};

// The modal Help & About drawer: a backdrop over the whole window and, at the
// right, a panel at most 384 px wide with the About block, the search, the
// chapters, the links and the privacy note. It takes every key while open,
// so the workbench's shortcuts are off.
class HelpDrawer : public juce::Component, private juce::Timer {
 public:
  static constexpr int kMaxPanelWidth = 384;
  static constexpr double kBackdropFadeMs = 160;
  static constexpr double kSlideMs = 180;
  static constexpr float kBackdropAlpha = 0.4f;
  static constexpr int kTitleBarHeight = 48;

  // `referenceTable`: the parameter reference's groups; a test hands in its own.
  HelpDrawer(HelpLinks links, KeyPlatform platform, bool reducedMotion,
             std::span<const ReferenceGroupSpec> referenceTable = parameterReferenceGroups());
  ~HelpDrawer() override;

  // Shows the drawer over its parent and moves the focus to Close.
  void open();
  // At once; the search is emptied and the focus goes back where it was.
  void close();
  bool isOpen() const { return isVisible(); }

  juce::Button& closeButton() { return closer; }
  HelpContent& content() { return *body; }
  juce::Rectangle<int> panelBounds() const;
  // How far the opening has come, 0 to 1 (1 at once under reduced motion).
  float backdropOpacity() const;
  float slideProgress() const;

  void paint(juce::Graphics& g) override;
  void resized() override;
  void mouseDown(const juce::MouseEvent& event) override;
  bool keyPressed(const juce::KeyPress& key) override;
  void parentSizeChanged() override;

 private:
  class Panel;
  void timerCallback() override;
  double elapsedMs() const;

  bool reducedMotion;
  double openedAtMs = 0;
  std::unique_ptr<Panel> panel;
  IconButton closer;
  std::unique_ptr<HelpContent> body;
  juce::Viewport scroller;
  juce::Component::SafePointer<juce::Component> focusBefore;
};

// The scrolling content of the drawer.
class HelpContent : public juce::Component {
 public:
  HelpContent(HelpLinks links, KeyPlatform platform,
              std::span<const ReferenceGroupSpec> referenceTable = parameterReferenceGroups());
  ~HelpContent() override;

  HelpSearchField& searchField() { return search; }
  juce::Button& clearButton() { return clearer; }
  // The chapter headers, in chapter order ("How It Works", "Keyboard Shortcuts",
  // "Parameter Reference").
  juce::Button& chapterHeader(size_t index);
  size_t chapterCount() const;
  bool isChapterOpen(size_t index) const;
  // The parameter reference's group headers, in group order; shown while its chapter is open.
  juce::Button& referenceGroupHeader(size_t index);
  size_t referenceGroupCount() const;
  // The shown link rows, top to bottom, and the shown icon links.
  std::vector<juce::Button*> linkRows();
  std::vector<juce::Button*> iconLinks();

  // The characters marked in the shown results' titles and bodies.
  std::vector<juce::String> markedTexts() const;

  // Search: the status line and the shown results, when the text is not blank.
  bool isSearching() const;
  std::string resultsStatus() const;
  std::vector<const HelpEntry*> shownResults() const { return results; }
  // Escape in the search field: empties it when it holds text.
  bool clearSearch();
  void closeChapters();

  // Lays the content out at `width`; its height follows.
  void relayout(int width);
  void paint(juce::Graphics& g) override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  struct TextItem;
  class ChapterHeader;
  class LinkRow;
  class GroupHeader;

  void searchChanged();
  void paintMarked(juce::Graphics& g, const TextItem& item, juce::Colour colour,
                   const Palette& palette);
  float addText(juce::String text, juce::Font font, bool soft, float x, float y, float width,
                float alpha = 1);
  // The same with the query's terms marked, laid out glyph by glyph.
  float addMarkedText(const std::string& text, juce::Font font, bool soft, float x, float y,
                      float width);
  float addKeyCaps(const KeyTokens& keys, float right, float y);
  float layoutHowItWorks(float y, float width);
  float layoutShortcuts(float y, float width);
  float layoutReference(float y, float width);
  float layoutResults(float y, float width);

  HelpLinks links;
  KeyPlatform platform;
  HelpSearchField search;
  IconButton clearer;
  std::vector<std::unique_ptr<ChapterHeader>> chapters;
  // Built with the content; none when a text has no " — " and the interface stops.
  std::vector<ReferenceGroup> reference;
  std::vector<std::unique_ptr<GroupHeader>> groupHeaders;
  std::vector<std::unique_ptr<LinkRow>> rows;
  std::vector<std::unique_ptr<IconButton>> icons;
  std::vector<TextItem> items;
  std::vector<juce::Rectangle<float>> rules;
  std::unique_ptr<HelpIndex> index;  // built on the first search
  std::vector<const HelpEntry*> results;
  std::string query;
};

}  // namespace zandiro
