/*
 * Tests the help drawer as a hidden child of a test window: opening and closing, chapter and
 * reference-group toggling, search results with marking and status text, link rows, and painting
 * after each step. The fixture's link callbacks open nothing; they record each requested document
 * and external address in vectors that the tests then check. Steps that click a header or change
 * the search text run the window's message loop briefly before checking, because those changes
 * arrive as messages. Tests that need another drawer (with motion, or with a failing reference
 * table) build their own and remove it from the window before it goes out of scope.
 */
#include "ui/help/help_drawer.h"

#include <gtest/gtest.h>

#include "ui/frame/error_guard.h"
#include "ui/header/ui_string.h"
#include "ui/help/help_texts.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/screen_window.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

struct OpenedDocument {
  std::string address;
  std::string title;
};

// The drawer over a window on a desktop without a display, without motion.
class HelpDrawerTest : public ui_test::GuiTest {
 protected:
  // Every address defaults to empty, which hides the contact row and the icon links; the derived
  // fixture below passes real addresses.
  explicit HelpDrawerTest(std::string contact = "", std::string website = "",
                          std::string community = "") {
    // Both callbacks report success by returning true after recording what was asked.
    HelpLinks links{.openDocument =
                        [this](std::string_view address, std::string_view title) {
                          documents.push_back({std::string(address), std::string(title)});
                          return true;
                        },
                    .openExternal =
                        [this](std::string_view address) {
                          external.emplace_back(address);
                          return true;
                        },
                    .contactAddress = std::move(contact),
                    .websiteAddress = std::move(website),
                    .communityAddress = std::move(community)};
    // True gives a drawer without motion, so open() takes effect at once; the motion test passes
    // false and has to wait.
    drawer = std::make_unique<HelpDrawer>(std::move(links), KeyPlatform::Other, true);
    // A focusable sibling that holds the focus before the drawer opens, so a test can check that
    // closing hands the focus back to it.
    window.addAndMakeVisible(before);
    before.setBounds(10, 10, 50, 20);
    before.setWantsKeyboardFocus(true);
    // The drawer starts hidden. parentSizeChanged sizes it to the window before the first open(),
    // which is why the first test expects bounds equal to the window's.
    window.addChildComponent(*drawer);
    drawer->parentSizeChanged();
  }
  ~HelpDrawerTest() override { drawer.reset(); }

  HelpContent& content() { return drawer->content(); }
  void type(const juce::String& text) {
    content().searchField().setText(text, true);
    window.runMessagesFor(0.05);  // the field reports its change as a message
  }
  // Sends Escape straight to the search field and returns whether the field or the drawer consumed
  // it.
  bool escapeInSearch() {
    return content().searchField().keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
  }

  // Members are built in declaration order, and the window takes the theme by reference, so the
  // theme must come first.
  ThemeLookAndFeel theme;
  ui_test::ScreenWindow window{1000, 700, theme};
  juce::Component before;
  std::vector<OpenedDocument> documents;
  std::vector<std::string> external;
  std::unique_ptr<HelpDrawer> drawer;
};

TEST_F(HelpDrawerTest, OpensAtTheRightWithItsChaptersClosedAndTheFocusOnClose) {
  before.grabKeyboardFocus();
  drawer->open();
  ASSERT_TRUE(drawer->isOpen());
  EXPECT_EQ(drawer->getBounds(), window.getLocalBounds());
  // The panel is 384 pixels wide, flush right and full height: x = 1000 - 384 = 616.
  EXPECT_EQ(drawer->panelBounds(), juce::Rectangle<int>(1000 - 384, 0, 384, 700));
  // Without motion the backdrop is fully opaque at once.
  EXPECT_EQ(drawer->backdropOpacity(), 1.0f);
  EXPECT_TRUE(drawer->closeButton().hasKeyboardFocus(false));
  EXPECT_EQ(drawer->closeButton().getTitle(), "Close");
  ASSERT_EQ(content().chapterCount(), 3u);
  for (size_t i = 0; i < content().chapterCount(); ++i) EXPECT_FALSE(content().isChapterOpen(i));

  // A chapter opens and the content grows; the next opening starts closed again.
  const int closedHeight = content().getHeight();
  content().chapterHeader(1).triggerClick();
  window.runMessagesFor(0.05);
  EXPECT_TRUE(content().isChapterOpen(1));
  // Chapter 1's text makes the content more than 500 pixels taller.
  EXPECT_GT(content().getHeight(), closedHeight + 500);

  drawer->closeButton().triggerClick();
  window.runMessagesFor(0.05);
  EXPECT_FALSE(drawer->isOpen());
  // The focus goes back to the component that held it when the drawer opened.
  EXPECT_TRUE(before.hasKeyboardFocus(false));
  drawer->open();
  EXPECT_FALSE(content().isChapterOpen(1));
}

TEST_F(HelpDrawerTest, TheReferenceShowsItsGroupsClosedAndASearchFindsItsEntries) {
  drawer->open();
  ASSERT_EQ(content().referenceGroupCount(), 10u);
  // Group headers stay hidden until the reference chapter (index 2) is opened.
  EXPECT_FALSE(content().referenceGroupHeader(0).isVisible());
  content().chapterHeader(2).triggerClick();
  window.runMessagesFor(0.05);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_TRUE(content().referenceGroupHeader(i).isShowing()) << i;
    EXPECT_FALSE(content().referenceGroupHeader(i).getToggleState()) << i;
  }
  EXPECT_EQ(content().referenceGroupHeader(4).getTitle(), "Transform");

  // Opening a group pushes the next one down by its entries.
  const int nextTop = content().referenceGroupHeader(5).getY();
  content().referenceGroupHeader(4).triggerClick();
  window.runMessagesFor(0.05);
  // Group 4's entries push the header of group 5 down by more than 200 pixels.
  EXPECT_GT(content().referenceGroupHeader(5).getY(), nextTop + 200);

  type("bpm up");
  ASSERT_FALSE(content().shownResults().empty());
  EXPECT_EQ(content().shownResults()[0]->title, "BPM Up");
  EXPECT_EQ(content().shownResults()[0]->chapter, HelpChapter::ParameterReference);
  // While a search is shown, the reference groups stay hidden and only results are listed.
  EXPECT_FALSE(content().referenceGroupHeader(0).isVisible());

  // The next opening starts with every group closed.
  drawer->close();
  drawer->open();
  EXPECT_FALSE(content().referenceGroupHeader(4).getToggleState());
}

TEST_F(HelpDrawerTest, EscapeFirstClearsTheSearchThenClosesTheDrawer) {
  drawer->open();
  type("undo");
  EXPECT_TRUE(content().isSearching());
  EXPECT_TRUE(content().clearButton().isVisible());
  // The first Escape only clears the text and leaves the drawer open; the second, with an empty
  // field, closes it. Both are consumed.
  EXPECT_TRUE(escapeInSearch());
  EXPECT_TRUE(drawer->isOpen());
  EXPECT_TRUE(content().searchField().isEmpty());
  EXPECT_FALSE(content().isSearching());
  EXPECT_TRUE(escapeInSearch());
  EXPECT_FALSE(drawer->isOpen());
}

TEST_F(HelpDrawerTest, TheSearchListsResultsOrSaysNothingMatched) {
  drawer->open();
  type("cmd z");
  ASSERT_FALSE(content().shownResults().empty());
  EXPECT_EQ(content().shownResults()[0]->title, "Undo");

  // Each match of a term in a title or body is marked, whatever its case.
  type("LOOP");
  const auto marked = content().markedTexts();
  EXPECT_GT(std::ranges::count(marked, "Loop"), 0);
  EXPECT_GT(std::ranges::count(marked, "loop"), 0);
  // The marks hold only matches of the term, with no extra text around them.
  EXPECT_EQ(std::ranges::count_if(
                marked, [](const juce::String& text) { return text.toLowerCase() != "loop"; }),
            0);

  type("option");
  const auto results = content().shownResults();
  // With several results the status counts them, e.g. 12 matches give "12 results".
  EXPECT_EQ(content().resultsStatus(), std::to_string(results.size()) + " results");
  EXPECT_TRUE(std::ranges::any_of(
      results, [](const HelpEntry* entry) { return entry->title == "Transpose by a semitone"; }));

  // The padding around the query is trimmed before it is quoted in the status.
  type("  flute ");
  EXPECT_TRUE(content().shownResults().empty());
  EXPECT_EQ(content().resultsStatus(), "No matches for “flute”.");

  // Closing empties the search.
  drawer->close();
  EXPECT_TRUE(content().searchField().isEmpty());
}

TEST_F(HelpDrawerTest, TheDrawerTakesEveryKeyAndABackdropClickCloses) {
  drawer->open();
  // A shortcut such as Cmd+Z is consumed by the open drawer, so it never reaches the app behind it
  // and does not close the drawer.
  EXPECT_TRUE(drawer->keyPressed(juce::KeyPress('z', juce::ModifierKeys::commandModifier, 0)));
  EXPECT_TRUE(drawer->isOpen());
  // A click 20 pixels inside the panel's left edge lands on the panel and keeps the drawer open;
  // one at x = 100 hits the backdrop and closes it.
  window.clickAt({drawer->panelBounds().getX() + 20, 300});
  EXPECT_TRUE(drawer->isOpen());
  window.clickAt({100, 300});
  EXPECT_FALSE(drawer->isOpen());
}

TEST_F(HelpDrawerTest, DocumentLinksOpenTheirWindowsAndAContactWithNoAddressIsNotShown) {
  drawer->open();
  const auto rows = content().linkRows();
  // With no contact address there are three rows, Privacy Policy first, and no icon links.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(content().iconLinks().empty());
  EXPECT_EQ(rows[0]->getButtonText(), "Privacy Policy");
  rows[0]->triggerClick();
  window.runMessagesFor(0.05);
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].address, "./legal/privacy-policy.html");
  EXPECT_EQ(documents[0].title, "Zandiro — Privacy Policy");
}

TEST_F(HelpDrawerTest, EveryStepLeavesTheScreenAsAFreshPaint) {
  // Messages run for 0.1 s before each check, so pending layout and repaints land before the
  // screen is compared with a fresh paint.
  const auto expectScreenRight = [this](const std::string& step) {
    window.runMessagesFor(0.1);
    EXPECT_TRUE(window.screenMatchesFreshPaint(step));
  };
  expectScreenRight("closed");
  drawer->open();
  expectScreenRight("opened");
  content().chapterHeader(0).triggerClick();
  expectScreenRight("How It Works open");
  content().chapterHeader(1).triggerClick();
  expectScreenRight("both chapters open");
  content().chapterHeader(2).triggerClick();
  expectScreenRight("Parameter Reference open");
  content().referenceGroupHeader(0).triggerClick();
  expectScreenRight("the Header group open");
  content().referenceGroupHeader(1).triggerClick();
  expectScreenRight("the Transport group open, with child entries");
  type("loop");
  expectScreenRight("searching");
  type("zebra");
  expectScreenRight("no matches");
  escapeInSearch();
  expectScreenRight("search cleared");
  escapeInSearch();
  expectScreenRight("closed again");
}

TEST_F(HelpDrawerTest, WithMotionTheBackdropFadesAndThePanelSlidesInFromTheRight) {
  // Empty links and false for motion, so opening animates.
  HelpDrawer moving({}, KeyPlatform::Other, false);
  window.addChildComponent(moving);
  moving.open();
  // Right after open() the fade and slide have barely begun: the backdrop is under half opacity
  // and the panel still sits right of its resting x.
  EXPECT_LT(moving.backdropOpacity(), 0.5f);
  EXPECT_GT(moving.panelBounds().getX(), window.getWidth() - HelpDrawer::kMaxPanelWidth);
  // After 0.25 s of messages the animation has finished.
  window.runMessagesFor(0.25);
  EXPECT_EQ(moving.backdropOpacity(), 1.0f);
  EXPECT_EQ(moving.slideProgress(), 1.0f);
  EXPECT_EQ(moving.panelBounds().getX(), window.getWidth() - HelpDrawer::kMaxPanelWidth);
  // Closing is immediate.
  moving.close();
  EXPECT_FALSE(moving.isVisible());
  // The local drawer must leave the window before it is destroyed at the end of the test.
  window.removeChildComponent(&moving);
}

// A reference table with one text that has no " — ", after a good one.
constexpr ReferenceEntrySpec kEntriesWithABadText[] = {{"Mute — Silence all sound output"},
                                                       {"Volume: output level"}};
// A one-group table whose second entry lacks the separator; the expected failure names that text.
constexpr ReferenceGroupSpec kBadReference[] = {{"Transport", "Playback.", kEntriesWithABadText}};
constexpr std::string_view kBadReferenceFailure =
    "A parameter reference text has no \" — \": Volume: output level";

// The interface the drawer belongs to, as the error guard holds it.
struct InterfaceWithDrawer : juce::Component {
  // The bad table is passed as the drawer's reference, so building this component reports a
  // failure.
  explicit InterfaceWithDrawer(HelpLinks links)
      : drawer(std::move(links), KeyPlatform::Other, true, kBadReference) {
    addChildComponent(drawer);
  }
  HelpDrawer drawer;
};

TEST_F(HelpDrawerTest, AReferenceTextWithoutTheSeparatorStopsTheInterfaceThroughTheErrorScreen) {
  // Only the guarded interface's drawer should take part here.
  drawer.reset();
  ErrorGuard guard([] {});
  window.addAndMakeVisible(guard);
  guard.setBounds(window.getLocalBounds());
  std::vector<std::string> stops;
  // The host callback records the message and defers the error screen with callAsync. The
  // SafePointer skips the call if the guard is gone before the message runs.
  HelpLinks links{.stopInterface = [&](const std::string& message) {
    stops.push_back(message);
    // As the host does: the error screen replaces the interface once its build has returned.
    juce::MessageManager::callAsync(
        [safe = juce::Component::SafePointer<ErrorGuard>(&guard), message] {
          if (safe != nullptr) safe->showFailure(message);
        });
  }};
  // Building the drawer throws nothing: the failure goes to the host.
  EXPECT_TRUE(guard.attempt(
      [&] { guard.setContent(std::make_unique<InterfaceWithDrawer>(std::move(links))); }));
  // The failure is reported once, synchronously, while the drawer is being built.
  EXPECT_EQ(stops, std::vector<std::string>{std::string(kBadReferenceFailure)});
  // Until the deferred call runs, the interface is still in place.
  ASSERT_NE(guard.content(), nullptr);

  // Running messages delivers the deferred call: the error screen replaces the content and shows
  // the same message.
  window.runMessagesFor(0.05);
  ASSERT_TRUE(guard.hasFailed());
  EXPECT_EQ(guard.errorScreen()->message(), kBadReferenceFailure);
  EXPECT_EQ(guard.content(), nullptr);
  EXPECT_TRUE(guard.errorScreen()->isShowing());
  EXPECT_TRUE(window.screenMatchesFreshPaint("the error screen in place of the interface"));
  window.removeChildComponent(&guard);
}

// Until the host acts, the drawer holds no reference and its search does not
// rebuild one from the table.
TEST_F(HelpDrawerTest, ADrawerWhoseReferenceFailedListsNoReferenceEntries) {
  HelpDrawer failed({}, KeyPlatform::Other, true, kBadReference);
  // The fixture's drawer leaves the window, so only the failed drawer is laid out and painted.
  window.removeChildComponent(drawer.get());
  window.addChildComponent(failed);
  failed.parentSizeChanged();
  failed.open();
  // The failed drawer has no reference groups, and its search shows none of the table's entries.
  EXPECT_EQ(failed.content().referenceGroupCount(), 0u);
  failed.content().chapterHeader(2).triggerClick();
  window.runMessagesFor(0.05);
  EXPECT_TRUE(window.screenMatchesFreshPaint("the reference chapter open with no groups"));

  failed.content().searchField().setText("mute", true);
  window.runMessagesFor(0.05);
  const auto results = failed.content().shownResults();
  ASSERT_FALSE(results.empty());  // the shortcut "Mute / unmute"
  EXPECT_TRUE(std::ranges::none_of(results, [](const HelpEntry* entry) {
    return entry->chapter == HelpChapter::ParameterReference;
  }));
  window.removeChildComponent(&failed);
}

// Passes contact, website and community addresses so that the contact row and both icon links
// appear.
class HelpDrawerWithContactTest : public HelpDrawerTest {
 protected:
  HelpDrawerWithContactTest()
      : HelpDrawerTest("https://example.org/contact", "https://example.org/",
                       "https://example.org/chat") {}
};

TEST_F(HelpDrawerWithContactTest, AContactAddressShowsItsRowAndOpensInTheBrowser) {
  drawer->open();
  const auto rows = content().linkRows();
  // The contact row is added ahead of the three document rows, making four.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]->getButtonText(), "Contact & Support");
  rows[0]->triggerClick();
  window.runMessagesFor(0.05);
  // The contact row opens its address in the browser through openExternal, not as a document.
  EXPECT_EQ(external, std::vector<std::string>{"https://example.org/contact"});
  const auto icons = content().iconLinks();
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0]->getTitle(), "Zandiro website");
  EXPECT_EQ(icons[1]->getTitle(), "Discord community");
  // The second icon opens the community address, which is appended after the contact address.
  icons[1]->triggerClick();
  window.runMessagesFor(0.05);
  EXPECT_EQ(external.back(), "https://example.org/chat");
}

}  // namespace
}  // namespace zandiro
