/*
 * Tests DocumentWindows, which keeps at most one window per label from documentWindowLabel. open()
 * reads text through a reader callback, puts it in a read-only multi-line TextEditor and shows it,
 * and find() and count() look windows up by label. Opening an address whose label already has a
 * window shows that window again without a new read. Closing a window removes it. themeChanged()
 * recolours open windows from the current default look and feel.
 */
#include "host/document_window.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ui/kit/theme_look_and_feel.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

// Each run of characters other than ASCII letters and digits becomes one dash, dashes at either
// end are dropped, and "doc-" is prefixed. So "./" leaves only "doc-", and the non-ASCII bytes in
// the fifth case join the slash in a single run.
TEST(DocumentWindowLabel, TurnsEveryRunOfOtherCharactersIntoOneDash) {
  const std::pair<const char*, const char*> cases[] = {
      {"./legal/privacy-policy.html", "doc-legal-privacy-policy-html"},
      {"legal/third-party-notices.txt", "doc-legal-third-party-notices-txt"},
      {"https://zandiro.app//Help  Page?x=1#top", "doc-https-zandiro-app-Help-Page-x-1-top"},
      {"--Ab__9--", "doc-Ab-9"},
      {"caf\xc3\xa9/menu", "doc-caf-menu"},
      {"a", "doc-a"},
      {"./", "doc-"},
  };
  for (const auto& [address, label] : cases) EXPECT_EQ(documentWindowLabel(address), label);
}

class DocumentWindowsTest : public ui_test::GuiTest {
 protected:
  std::map<std::string, int> reads;
  // The reader counts every address it is asked for and returns nothing for "missing.html", so
  // tests can tell a fresh read, a skipped read and a failed open apart.
  DocumentWindows windows{false, [this](std::string_view address) -> std::optional<std::string> {
                            ++reads[std::string(address)];
                            if (address == "missing.html") return std::nullopt;
                            return "Text of " + std::string(address);
                          }};

  // Returns null both for a missing window and for content that is not a TextEditor, so one ASSERT
  // covers both cases.
  static juce::TextEditor* textOf(juce::DocumentWindow* window) {
    return window ? dynamic_cast<juce::TextEditor*>(window->getContentComponent()) : nullptr;
  }
};

TEST_F(DocumentWindowsTest, ShowsTheDocumentReadOnlyAtItsSizeUnderTheCallersTitle) {
  ASSERT_TRUE(windows.open("./legal/terms-of-use.html", "Zandiro — Terms of Use"));
  auto* window = windows.find("doc-legal-terms-of-use-html");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getName(), juce::String::fromUTF8("Zandiro — Terms of Use"));
  EXPECT_TRUE(window->isVisible());
  auto* text = textOf(window);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getText(), "Text of ./legal/terms-of-use.html");
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_TRUE(text->isMultiLine());
  EXPECT_EQ(text->getWidth(), 900);
  EXPECT_EQ(text->getHeight(), 760);
}

TEST_F(DocumentWindowsTest, ASecondRequestForTheSameDocumentKeepsOneWindow) {
  ASSERT_TRUE(windows.open("./legal/privacy-policy.html", "Zandiro — Privacy Policy"));
  auto* first = windows.find("doc-legal-privacy-policy-html");
  ASSERT_NE(first, nullptr);
  first->setVisible(false);  // as if hidden behind others

  // The same document by another spelling of its address is the same window.
  EXPECT_TRUE(windows.open("legal/privacy-policy.html", "Another title"));
  EXPECT_EQ(windows.count(), 1u);
  EXPECT_EQ(windows.find("doc-legal-privacy-policy-html"), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->getName(), juce::String::fromUTF8("Zandiro — Privacy Policy"));
  // The new spelling gives a label that already exists, so the reader is never called and the
  // first title is kept.
  EXPECT_EQ(reads["legal/privacy-policy.html"], 0);

  EXPECT_TRUE(windows.open("./legal/terms-of-use.html", "Zandiro — Terms of Use"));
  EXPECT_EQ(windows.count(), 2u);
}

TEST_F(DocumentWindowsTest, ClosingAWindowRemovesItAndTheNextRequestOpensAFreshOne) {
  ASSERT_TRUE(windows.open("./legal/privacy-policy.html", "Zandiro — Privacy Policy"));
  ASSERT_TRUE(windows.open("./legal/terms-of-use.html", "Zandiro — Terms of Use"));
  windows.find("doc-legal-privacy-policy-html")->closeButtonPressed();
  EXPECT_EQ(windows.find("doc-legal-privacy-policy-html"), nullptr);
  EXPECT_NE(windows.find("doc-legal-terms-of-use-html"), nullptr);
  EXPECT_EQ(windows.count(), 1u);

  ASSERT_TRUE(windows.open("./legal/privacy-policy.html", "Zandiro — Privacy Policy"));
  // Two reads: one for the first open and one after the close, because closing discarded the
  // window along with its text.
  EXPECT_EQ(reads["./legal/privacy-policy.html"], 2);
  EXPECT_EQ(windows.count(), 2u);
}

TEST_F(DocumentWindowsTest, AnUnknownDocumentOpensNothing) {
  EXPECT_FALSE(windows.open("missing.html", "Zandiro — Missing"));
  EXPECT_EQ(windows.count(), 0u);
  EXPECT_EQ(windows.find("doc-missing-html"), nullptr);
}

TEST_F(DocumentWindowsTest, ShowsTheBuiltInLegalDocumentsByDefault) {
  // With no reader given, the built-in legal texts are used. They know the notices file but refuse
  // an unknown name such as cookies.html.
  DocumentWindows legal(false);
  EXPECT_TRUE(legal.open("./legal/third-party-notices.txt", "Zandiro — Third-Party Licenses"));
  auto* text = textOf(legal.find("doc-legal-third-party-notices-txt"));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->getText().contains("JetBrains Mono"));
  EXPECT_FALSE(legal.open("./legal/cookies.html", "Zandiro — Cookies"));
}

TEST_F(DocumentWindowsTest, WearsTheThemeInTheInterfacesFaceAndFollowsItsChanges) {
  ThemeLookAndFeel theme(Theme::Dark);
  // As the application does; undone however the test ends.
  struct DefaultLookAndFeel {
    explicit DefaultLookAndFeel(juce::LookAndFeel& lookAndFeel) {
      juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    }
    // The destructor clears the default even when an ASSERT returns early, so later tests do not
    // inherit the theme.
    ~DefaultLookAndFeel() { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }
  } asDefault(theme);
  {
    // The inner scope destroys the windows before asDefault clears the default look and feel.
    DocumentWindows themed(false, [](std::string_view) { return std::string("Themed"); });
    ASSERT_TRUE(themed.open("./legal/privacy-policy.html", "Zandiro — Privacy Policy"));
    auto* window = themed.find("doc-legal-privacy-policy-html");
    auto* text = textOf(window);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(window->getBackgroundColour(), kDarkThemePalette.bg.colour());
    EXPECT_EQ(text->findColour(juce::TextEditor::backgroundColourId),
              kDarkThemePalette.bg.colour());
    EXPECT_EQ(text->findColour(juce::TextEditor::textColourId), kDarkThemePalette.fg.colour());
    EXPECT_EQ(text->getFont().getTypefaceName(), monoFont(13).getTypefaceName());
    // Counts pixels within 24 of the foreground colour in a rendering of the editor. This proves
    // the text is painted in the theme colour, not only configured with it.
    EXPECT_GT(ui_test::countPixels(ui_test::snapshot(*text), kDarkThemePalette.fg, {}, 24), 0);

    theme.setTheme(Theme::Light);
    // setTheme alone does not touch open windows; themeChanged() has to be called for them to take
    // the light palette.
    themed.themeChanged();
    EXPECT_EQ(window->getBackgroundColour(), kLightThemePalette.bg.colour());
    EXPECT_EQ(text->findColour(juce::TextEditor::backgroundColourId),
              kLightThemePalette.bg.colour());
    EXPECT_GT(ui_test::countPixels(ui_test::snapshot(*text), kLightThemePalette.fg, {}, 24), 0);
    // No pixel may keep the dark background after the switch, so a window left unrepainted fails
    // here.
    EXPECT_EQ(ui_test::countPixels(ui_test::snapshot(*text), kDarkThemePalette.bg), 0);
  }
}

}  // namespace
}  // namespace zandiro
