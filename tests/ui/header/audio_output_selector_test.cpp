#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/audio_output_preference.h"
#include "host/main_window.h"
#include "state/bounded_json.h"
#include "ui/frame/frame_layout.h"
#include "ui/header/audio_output_entries.h"
#include "ui/header/audio_panel.h"
#include "ui/header/transport_bar.h"
#include "ui/header/transport_texts.h"
#include "ui/header/ui_string.h"
#include "ui/kit/dismissal_registry.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/playing_workbench.h"
#include "ui/screen_window.h"

namespace zandiro {
namespace {

const AudioDeviceChoice kAlsa{"ALSA", "default"};
const AudioDeviceChoice kJack{"JACK", "system"};
// A device listed but gone by the time it is opened (a JACK server just stopped).
const AudioDeviceChoice kGone{"JACK", "zandiro-test-gone-device"};

// Runs what other threads handed to the interface thread until `done` holds
// (device lists and switches come back from worker threads).
void runLoopUntil(InterfaceLoop& loop, const std::function<bool()>& done) {
  for (int i = 0; i < 5000 && !done(); ++i) {
    loop.runDue();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  loop.runDue();
  ASSERT_TRUE(done()) << "the worker thread never answered";
}

TEST(AudioOutputEntries, DefaultFirstThenEachDeviceWithAMissingChoiceOnTheDefault) {
  struct Case {
    std::vector<AudioDeviceChoice> devices;
    std::optional<AudioDeviceChoice> chosen;
    std::vector<std::string> labels;
    int selected;
  };
  const Case cases[] = {
      {{}, std::nullopt, {"System Default"}, 0},
      {{kAlsa, kJack}, std::nullopt, {"System Default", "ALSA: default", "JACK: system"}, 0},
      {{kAlsa, kJack}, kJack, {"System Default", "ALSA: default", "JACK: system"}, 2},
      {{kAlsa}, kJack, {"System Default", "ALSA: default"}, 0},
      // Same name, other driver: not the chosen device.
      {{{"ALSA", "system"}}, kJack, {"System Default", "ALSA: system"}, 0},
  };
  for (const Case& c : cases) {
    const SelectorEntries entries = outputDeviceEntries(c.devices, c.chosen);
    EXPECT_EQ(entries.labels, c.labels);
    EXPECT_EQ(entries.selected, c.selected) << c.labels.back();
  }
  const std::vector<AudioDeviceChoice> devices{kAlsa, kJack};
  EXPECT_EQ(outputDeviceAtEntry(devices, 0), std::nullopt);
  EXPECT_EQ(outputDeviceAtEntry(devices, 1), kAlsa);
  EXPECT_EQ(outputDeviceAtEntry(devices, 2), kJack);
  EXPECT_EQ(outputDeviceAtEntry(devices, 3), std::nullopt);
  EXPECT_EQ(outputDeviceAtEntry(devices, -1), std::nullopt);
}

class AudioOutputSelectorTest : public ui_test::GuiTest, public ui_test::PlayingWorkbench {
 protected:
  AudioOutputSelectorTest() { bar.setBounds(0, 0, 1112, bar.preferredHeight()); }

  DropDownSelector& selector() { return bar.audioPanel().outputDevice(); }
  InterfaceLoop& loop() { return workbench.interfaceLoop(); }
  void openPanelAndWaitForItems(size_t count) {
    ui_test::click(bar.audioButton());
    ASSERT_EQ(bar.shownPanel(), TransportPanel::Audio);
    runLoopUntil(loop(), [&] { return selector().items().size() == count; });
  }
  void choose(int index) {
    selector().openMenu();
    ASSERT_NE(selector().menu(), nullptr);
    selector().menu()->choose(index);
  }

  TransportBar bar{services};
};

TEST_F(AudioOutputSelectorTest, ListsTheDefaultThenEveryDeviceAfreshEachTimeThePanelOpens) {
  openPanelAndWaitForItems(3);
  EXPECT_EQ(selector().items(),
            (std::vector<juce::String>{"System Default", "ALSA: default", "JACK: system"}));
  EXPECT_EQ(selector().selectedIndex(), 0);
  EXPECT_EQ(selector().getTooltip(), uiString(kAudioOutputTooltip));
  EXPECT_EQ(selector().getTitle(), "Audio Output Device");
  EXPECT_TRUE(selector().isVisible());
  // The existing controls keep their order: Envelope, Tone, then Output.
  EXPECT_LT(bar.audioPanel().tone().getRight(), selector().getX());

  // A second JACK client appears while the panel is closed.
  audioOutputsOffered.push_back({"JACK", "recorder"});
  ui_test::click(bar.closeButton());
  openPanelAndWaitForItems(4);
  EXPECT_EQ(selector().items().back(), "JACK: recorder");

  // Escape closes the open menu and changes nothing.
  selector().openMenu();
  ASSERT_TRUE(selector().isMenuOpen());
  EXPECT_TRUE(services.dismissals.escape());
  EXPECT_FALSE(selector().isMenuOpen());
  EXPECT_EQ(workbench.audioOutputs().chosenOutput(), std::nullopt);
  EXPECT_FALSE(storage.get(std::string(kAudioOutputDeviceKey)).has_value());
}

TEST_F(AudioOutputSelectorTest, TheChoiceIsKeptForThisMachineOnly) {
  openPanelAndWaitForItems(3);
  choose(2);
  EXPECT_EQ(selector().selectedIndex(), 2);
  EXPECT_EQ(workbench.audioOutputs().chosenOutput(), kJack);
  const auto stored = storage.get(std::string(kAudioOutputDeviceKey));
  ASSERT_TRUE(stored.has_value());
  const auto value = parseBoundedJson(*stored, 4096);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ((*value)["type"], "JACK");
  EXPECT_EQ((*value)["name"], "system");
  // Nothing about it travels with the session.
  workbench.restoreSession("");
  workbench.saveSessionNow();
  for (const auto& [key, text] : storage.values()) {
    if (key != kAudioOutputDeviceKey) {
      EXPECT_EQ(text.find("JACK"), std::string::npos) << key;
    }
  }

  // A later run starts from it.
  MemoryKeyValueStore nextRun;
  ASSERT_TRUE(nextRun.set(std::string(kAudioOutputDeviceKey), *stored).ok());
  EXPECT_EQ(loadAudioOutputChoice(nextRun), kJack);

  choose(0);
  EXPECT_EQ(selector().selectedIndex(), 0);
  EXPECT_EQ(workbench.audioOutputs().chosenOutput(), std::nullopt);
  EXPECT_FALSE(storage.get(std::string(kAudioOutputDeviceKey)).has_value());
}

// While sound runs, a choice switches the output on its worker thread; a
// device gone meanwhile leaves the default playing and says so.
TEST_F(AudioOutputSelectorTest, ChoosingAGoneDeviceWhileSoundRunsFallsBackAndSaysSo) {
  SoundEngine& engine = workbench.soundEngine();
  engine.ensureAudioStarted([] {});
  runLoopUntil(loop(), [&] { return engine.isStarted(); });
  workbench.audition().auditionNotes({60, 64, 67});

  audioOutputsOffered.push_back(kGone);
  openPanelAndWaitForItems(4);
  choose(3);
  EXPECT_TRUE(engine.isSwitchingOutput());
  EXPECT_EQ(selector().selectedIndex(), 3);
  runLoopUntil(loop(), [&] { return !engine.isSwitchingOutput(); });
  EXPECT_EQ(workbench.store().statusText(),
            "⚠️ Audio output JACK: zandiro-test-gone-device is not available; using the system "
            "default");
  EXPECT_EQ(workbench.audioOutputs().chosenOutput(), kGone);  // kept for when it is back
}

TEST_F(AudioOutputSelectorTest, FitsTheTransportBarOfTheNarrowestWindow) {
  const int width = layoutFrame(MainWindow::kMinWidth)[Region::Transport].getWidth();
  bar.setBounds(0, 0, width, bar.preferredHeight());
  ui_test::click(bar.audioButton());
  const auto panel = bar.getLocalArea(&bar.audioPanel(), bar.audioPanel().getLocalBounds());
  const auto output = bar.getLocalArea(&selector(), selector().getLocalBounds());
  EXPECT_LE(panel.getRight(), bar.closeButton().getX()) << "width " << width;
  EXPECT_LE(output.getRight(), panel.getRight());
}

TEST(AudioOutputAtStartUp, AStoredDeviceThatIsGoneIsReportedAndTheDefaultUsed) {
  juce::ScopedJuceInitialiser_GUI gui;
  MemoryKeyValueStore storage;
  ASSERT_TRUE(storeAudioOutputChoice(storage, kGone).ok());
  Workbench workbench(storage, std::make_shared<ui_test::FakeClipboard>(),
                      {.midiBackend = std::make_shared<MemoryMidiBackend>(),
                       .listAudioOutputs = [] { return std::vector<AudioDeviceChoice>{}; }});
  // Opened at start-up, without waiting for the first sound.
  runLoopUntil(workbench.interfaceLoop(), [&] { return workbench.soundEngine().isStarted(); });
  EXPECT_EQ(workbench.store().statusText(),
            unavailableOutputStatus("JACK: zandiro-test-gone-device"));
}

// The panel with its selector, the open menu and a choice, in a window whose
// screen is only repainted where the components asked.
TEST_F(AudioOutputSelectorTest, ScreenEqualsAFreshPaintThroughOpeningAndChoosing) {
  ThemeLookAndFeel theme;
  ui_test::ScreenWindow window{1112, 260, theme};
  window.addAndMakeVisible(bar);
  auto expectScreenRight = [&](const std::string& step) {
    window.runMessagesFor(0.12);  // the kit's buttons ease their colours over 75 ms
    EXPECT_TRUE(window.screenMatchesThroughFrames(step, 3, [&] { loop().runDue(); }));
  };
  expectScreenRight("shown");
  window.clickAt(window.centreOf(bar.audioButton()));
  runLoopUntil(loop(), [&] { return selector().items().size() == 3; });
  expectScreenRight("open the audio panel: the devices listed");
  window.clickAt(window.centreOf(selector()));
  ASSERT_TRUE(selector().isMenuOpen());
  expectScreenRight("open the output menu");
  ActionMenu& menu = *selector().menu();
  const auto row = window.getLocalArea(&menu, menu.itemBounds(2)).getCentre();
  window.moveMouse(row);
  expectScreenRight("hover JACK: system");
  window.clickAt(row);
  EXPECT_FALSE(selector().isMenuOpen());
  EXPECT_EQ(workbench.audioOutputs().chosenOutput(), kJack);
  expectScreenRight("chose JACK: system");
}

// The choices as a desktop machine or a plugin host offers them: no devices
// listed, and only the desktop has something to choose.
class FixedChoices final : public AudioOutputChoices {
 public:
  explicit FixedChoices(bool offers) : offers(offers) {}
  void listOutputs(std::function<void(DeviceList)> done) override { done({}); }
  std::optional<AudioDeviceChoice> chosenOutput() const override { return std::nullopt; }
  void chooseOutput(std::optional<AudioDeviceChoice>) override {}
  bool offersChoice() const override { return offers; }

 private:
  bool offers;
};

// Inside a plugin host the host takes the sound: the Audio panel shows no
// output to choose and is narrower by it.
TEST_F(AudioOutputSelectorTest, NoOutputChoiceWhereTheHostTakesTheSound) {
  DismissalRegistry dismissals;
  FixedChoices desktop(true), host(false);
  AudioPanel onDesktop(workbench.store(), dismissals, desktop);
  AudioPanel inHost(workbench.store(), dismissals, host);
  EXPECT_TRUE(onDesktop.outputDevice().isVisible());
  EXPECT_FALSE(inHost.outputDevice().isVisible());
  EXPECT_LT(inHost.idealWidth(), onDesktop.idealWidth());
}

}  // namespace
}  // namespace zandiro
