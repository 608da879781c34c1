#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/workbench_interface.h"
#include "midi/memory_midi_backend.h"
#include "state/memory_key_value_store.h"
#include "ui/headless_window.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

// The whole interface in a window that takes the keyboard focus and routes
// keys as a platform window does: to the focused control first, then to the
// window's key map.
class KeysAfterAClickTest : public ui_test::GuiTest {
 protected:
  void SetUp() override {
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    window.addAndMakeVisible(interface);
    interface.setBounds(window.getLocalBounds());
    workbench.restoreSession("");
  }
  void TearDown() override {
    window.removeChildComponent(&interface);
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
  }

  Store& store() { return workbench.store(); }
  std::vector<std::string> chordIds() {
    std::vector<std::string> ids;
    for (const auto& chord : store().state().progression) ids.push_back(chord.id);
    return ids;
  }
  static std::string focusedName() {
    const auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr) return "nothing";
    return typeid(*focused).name() + std::string(" \"") + focused->getTitle().toStdString() + "\"";
  }
  // Presses and releases Enter; true when the press auditioned a chord.
  bool enterAuditions(juce::ModifierKeys mods = {}) {
    window.press(juce::KeyPress::returnKey, mods);
    const bool auditioned = interface.keyboard().handler().isAuditioning();
    interface.keyboard().release(juce::KeyPress::returnKey);
    ui_test::deliverPostedMessages();  // a button pressed from the keyboard clicks now
    return auditioned;
  }

  ThemeLookAndFeel lookAndFeel;
  MemoryKeyValueStore storage;
  Workbench workbench{storage, nullptr, {.midiBackend = std::make_shared<MemoryMidiBackend>()}};
  ui_test::HeadlessWindow window{1152, 800};
  WorkbenchInterface interface { workbench };
  int storeChanges = 0;
  Subscription counting = store().subscribe([this] { ++storeChanges; });
};

// After a click on any of these, Enter auditions the selected chord and
// Ctrl+Enter regenerates: the click leaves no button holding the keys.
TEST_F(KeysAfterAClickTest, EnterAndModEnterGoToTheKeyMapAfterAClickedControl) {
  struct Case {
    const char* name;
    std::function<juce::Component&()> control;
  };
  const Case cases[] = {
      {"Regenerate", [&]() -> juce::Component& { return interface.header().regenerateButton(); }},
      {"metronome",
       [&]() -> juce::Component& {
         return interface.transport().idleControls().metronomeButton();
       }},
      {"MIN", [&]() -> juce::Component& { return interface.header().moodControl().segment(1); }},
      {"Complexity Ext",
       [&]() -> juce::Component& { return interface.header().complexityControl().segment(4); }},
      {"accidentals", [&]() -> juce::Component& { return interface.header().accidentalsButton(); }},
      {"AUDIO", [&]() -> juce::Component& { return interface.transport().audioButton(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int changesBefore = storeChanges;
    window.click(c.control());
    ASSERT_GT(storeChanges, changesBefore) << "the click itself did nothing";
    const WorkbenchState afterClick = store().state();
    store().select(0);

    const auto ids = chordIds();
    EXPECT_TRUE(enterAuditions()) << "Enter did not audition; focus on " << focusedName();
    EXPECT_EQ(chordIds(), ids) << "Enter went to the clicked control; focus on " << focusedName();

    enterAuditions(juce::ModifierKeys::ctrlModifier);
    EXPECT_NE(chordIds(), ids) << "Ctrl+Enter did not regenerate; focus on " << focusedName();
    EXPECT_EQ(store().state().metronomeEnabled, afterClick.metronomeEnabled);
    EXPECT_EQ(store().state().view.showAudioSetup, afterClick.view.showAudioSetup);
    EXPECT_EQ(store().state().accidentals, afterClick.accidentals);
  }
}

TEST_F(KeysAfterAClickTest, AControlReachedFromTheKeyboardTakesEnterAndSpace) {
  auto& regenerate = interface.header().regenerateButton();
  ASSERT_TRUE(window.focusFromKeyboard(regenerate)) << "focus on " << focusedName();
  store().select(0);
  const auto ids = chordIds();
  EXPECT_FALSE(enterAuditions());
  EXPECT_NE(chordIds(), ids) << "Enter did not reach the focused Regenerate";

  auto& metronome = interface.transport().idleControls().metronomeButton();
  ASSERT_TRUE(window.focusFromKeyboard(metronome)) << "focus on " << focusedName();
  const bool clicking = store().state().metronomeEnabled;
  window.press(juce::KeyPress::spaceKey, {}, ' ');
  ui_test::deliverPostedMessages();
  EXPECT_NE(store().state().metronomeEnabled, clicking) << "Space did not reach the metronome";
  EXPECT_FALSE(workbench.playback().isPlaying());

  // The same button clicked with the mouse leaves Space to the key map.
  window.click(metronome);
  window.press(juce::KeyPress::spaceKey, {}, ' ');
  ui_test::deliverPostedMessages();
  EXPECT_EQ(store().state().metronomeEnabled, clicking);
  EXPECT_TRUE(workbench.playback().isPlaying()) << "focus on " << focusedName();
}

// The help drawer is opened by a click, whose release must not take the focus
// it gave its Close button: while it is open no key reaches the shortcuts.
TEST_F(KeysAfterAClickTest, TheOpenHelpDrawerTakesEveryKey) {
  window.click(interface.fileBar().helpButton());
  ui_test::deliverPostedMessages();
  ASSERT_TRUE(interface.helpDrawer().isOpen());
  store().select(0);
  const auto ids = chordIds();
  const bool muted = store().state().isMuted;

  window.press(juce::KeyPress::spaceKey, {}, ' ');
  window.press('m', {}, 'm');
  enterAuditions(juce::ModifierKeys::ctrlModifier);
  ui_test::deliverPostedMessages();
  EXPECT_FALSE(workbench.playback().isPlaying()) << "focus on " << focusedName();
  EXPECT_EQ(store().state().isMuted, muted);
  EXPECT_EQ(chordIds(), ids);

  window.press(juce::KeyPress::escapeKey);
  EXPECT_FALSE(interface.helpDrawer().isOpen());
}

}  // namespace
}  // namespace zandiro
