/*
 * Runs the whole workbench interface inside a main window that is never shown until a test needs
 * hit testing. The fixture makes the theme look-and-feel the default, gives the window a
 * WindowContent it does not own, hands a freshly built WorkbenchInterface to the content's guard
 * and then restores an empty session, which starts four fresh chords. Tests reach the frame's
 * regions, transport, timeline, file bar, tooltips and help drawer through the interface, and
 * drive the workbench's store, dismissals and notifications directly. Each test then checks what
 * the window draws, where a press lands or what the store holds afterwards.
 */
#include "host/workbench_interface.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/main_window.h"
#include "midi/memory_midi_backend.h"
#include "state/file_exchange.h"
#include "state/memory_key_value_store.h"
#include "state/notification_names.h"
#include "ui/file_bar/file_bar_fakes.h"
#include "ui/frame/window_content.h"
#include "ui/kit/floating_layers.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

// The whole interface in a main window kept off the screen.
class WorkbenchInterfaceTest : public ui_test::GuiTest {
 protected:
  // The look-and-feel is made the default before any component below is built or laid out, so they
  // are drawn in the theme.
  void SetUp() override {
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    // The content is a fixture member, so the window must not own or delete it; false keeps the
    // window from resizing to follow the content's size.
    window.setContentNonOwned(&content, false);
    auto built = std::make_unique<WorkbenchInterface>(workbench);
    // The raw pointer stays valid only while the guard holds this interface; a test that sets new
    // content must update it.
    interface = built.get();
    content.guard().setContent(std::move(built));
    // With nothing in storage and an empty fragment, this starts the initial four-chord session
    // that the timeline's card count relies on.
    workbench.restoreSession("");
    // A boot screen left visible would cover the interface in snapshots and hit tests.
    if (auto* boot = content.bootScreen()) boot->setVisible(false);
  }
  void TearDown() override {
    // The interface goes before the default look-and-feel is unset, so it is never left without
    // the theme it was built with.
    content.guard().clear();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
  }

  // Members are built in this order and destroyed in reverse: the look-and-feel outlives every
  // component, storage outlives the workbench that takes it, and the content goes before the
  // window that shows it.
  ThemeLookAndFeel lookAndFeel;
  MemoryKeyValueStore storage;
  // No clipboard, and a memory MIDI backend so no system ports are opened.
  Workbench workbench{storage, nullptr, {.midiBackend = std::make_shared<MemoryMidiBackend>()}};
  ApplicationMenu menu{MenuActions{}};
  MainWindow window{menu, false};
  WindowContent content{Theme::Light, true, [] {}};
  WorkbenchInterface* interface = nullptr;
};

TEST_F(WorkbenchInterfaceTest, TheRegionsHoldTheirControlsAndTheLayersFloatAboveThem) {
  Frame& frame = interface->frame();
  EXPECT_EQ(&frame.region(Region::Header), static_cast<juce::Component*>(&interface->header()));
  EXPECT_EQ(&frame.region(Region::Transport),
            static_cast<juce::Component*>(&interface->transport()));
  EXPECT_EQ(&frame.region(Region::Timeline), static_cast<juce::Component*>(&interface->timeline()));
  // Four cards, one for each chord of the initial session.
  EXPECT_EQ(interface->timeline().cardCount(), 4);

  // The timeline's row reaches up under the transport bar; the bar's controls
  // still take their presses.
  auto& play = interface->transport().playButton();
  // The point is taken in window coordinates, where getComponentAt looks.
  const auto playCentre = window.getLocalPoint(&play, play.getLocalBounds().getCentre());
  window.setVisible(true);  // hit tests see only what is shown
  // getComponentAt returns the deepest component under the point, which may be a child inside the
  // button, so both are accepted; a timeline row drawn over the bar would be hit instead.
  auto* hit = window.getComponentAt(playCentre);
  EXPECT_TRUE(hit == &play || play.isParentOf(hit))
      << (hit != nullptr ? typeid(*hit).name() : "none") << " at " << playCentre.toString();

  auto& tooltips = interface->tooltips();
  // Tooltips hang from the window itself, not from the interface, so they can float over every
  // region.
  EXPECT_EQ(tooltips.getParentComponent(), &window);
  EXPECT_EQ(floatingLayerOf(tooltips), FloatingLayer::Tooltips);
  bool clicks = true, childClicks = true;
  tooltips.getInterceptsMouseClicks(clicks, childClicks);
  // Neither the tooltip layer nor its children take clicks, so presses pass through to the
  // controls beneath.
  EXPECT_FALSE(clicks || childClicks);
}

TEST_F(WorkbenchInterfaceTest, PaintsInBothThemesAndUndoesThroughItsButtons) {
  for (Theme theme : {Theme::Light, Theme::Dark}) {
    lookAndFeel.setTheme(theme);
    // After the theme changes, the window is told so that components pick up the new palette
    // before the snapshot.
    window.sendLookAndFeelChange();
    const juce::Image image = ui_test::snapshot(window);
    // Screen bounds minus the window's screen position give the header's rectangle inside the
    // snapshot image.
    const auto header = interface->header().getScreenBounds() - window.getScreenPosition();
    // The header panel stands on the window background in the theme's card colour.
    EXPECT_GT(ui_test::countPixels(image, paletteFor(theme).card, header, 2), header.getWidth())
        << themeName(theme);
  }

  // Regenerating gives the first chord a new id, so comparing ids shows whether the undo and redo
  // buttons reached the store's history.
  const auto before = workbench.store().state().progression.front().id;
  workbench.store().regenerate();
  auto& bottomRow = interface->frame().bottomRow();
  ui_test::click(bottomRow.undoButton());
  EXPECT_EQ(workbench.store().state().progression.front().id, before);
  ui_test::click(bottomRow.redoButton());
  EXPECT_NE(workbench.store().state().progression.front().id, before);
}

TEST_F(WorkbenchInterfaceTest, APlainPressBesideTheCardsCollapsesAMultiSelection) {
  // A plain press on the empty inspector panel brings a selection of three chords down to one.
  workbench.store().select(std::vector<int>{0, 1, 2});
  auto& panel = interface->frame().region(Region::Inspector);  // an empty panel
  workbench.dismissals().examinePress(panel.getScreenBounds().getCentre(), &panel, false);
  EXPECT_EQ(workbench.store().state().selected.size(), 1u);

  workbench.store().select(std::vector<int>{0, 1, 2});
  // A press on card 1, which is inside the selection, keeps all three selected.
  auto& card = interface->timeline().card(1);
  workbench.dismissals().examinePress(card.getScreenBounds().getCentre(), &card, false);
  EXPECT_EQ(workbench.store().state().selected.size(), 3u);
}

TEST_F(WorkbenchInterfaceTest, AMidiFileDroppedOnTheWindowIsImported) {
  EXPECT_EQ(interface->frame().bottomRow().fileBarArea(),
            static_cast<FileBarArea*>(&interface->fileBar()));
  // A list with no MIDI file is refused, while one MIDI file among others is enough, and the
  // extension is matched regardless of case (".MID").
  EXPECT_FALSE(interface->isInterestedInFileDrag({"/tmp/notes.txt", "/tmp/song.wav"}));
  EXPECT_TRUE(interface->isInterestedInFileDrag({"/tmp/notes.txt", "/tmp/Song.MID"}));

  ui_test::ScratchFolder folder;
  Store source;
  source.setProgression(ui_test::chords({{2, "Minor"}, {7, "Major"}}));
  const auto file = folder.path / "song.midi";
  {
    // The export is written in its own scope so the stream is closed and flushed before the file
    // is dropped.
    const auto bytes = exportMidiFile(source.state(), {}).bytes;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // The text file dropped with it is passed over, and the status names the imported file.
  interface->filesDropped({"/tmp/notes.txt", juce::String(file.string())}, 10, 10);
  EXPECT_EQ(workbench.store().statusText(), "Imported song.midi");
  ASSERT_EQ(workbench.store().state().progression.size(), 2u);
  EXPECT_EQ(workbench.store().state().progression[0].root, 2);

  // A dropped file that is no MIDI file inside says so and changes nothing.
  std::ofstream(folder.path / "fake.mid") << "not a midi file";
  // The file has a MIDI extension but unreadable contents: the status reports the error and the
  // two imported chords stay.
  interface->filesDropped({juce::String((folder.path / "fake.mid").string())}, 10, 10);
  EXPECT_EQ(workbench.store().statusText(), "Error: Could not read file");
  EXPECT_EQ(workbench.store().state().progression.size(), 2u);
}

// A drag of the MIDI button released over the window itself is called off:
// its file imports nothing, while a copy of it elsewhere still does.
TEST_F(WorkbenchInterfaceTest, TheFileItsOwnDragCarriesIsNoImportWhenDroppedBack) {
  std::vector<std::filesystem::path> dragged;
  // The interface is rebuilt with a drag-out whose start only records the file path, so no system
  // drag begins; setting it as content replaces the fixture's interface.
  auto built = std::make_unique<WorkbenchInterface>(
      workbench, nullptr, HelpLinks{},
      MidiDragOut{.folder = std::make_shared<DragOutFolder>(),
                  .start = [&](const std::filesystem::path& file, juce::Component&) {
                    dragged.push_back(file);
                  }});
  interface = built.get();
  content.guard().setContent(std::move(built));
  // Starting the drag writes the MIDI file into the drag-out folder and passes its path to start.
  interface->fileBar().controller().dragMidiOut(interface->fileBar().midiButton());
  ASSERT_EQ(dragged.size(), 1u);
  const juce::String own(dragged[0].string());

  workbench.store().setLastAction("Before");
  const std::string firstId = workbench.store().state().progression.front().id;
  EXPECT_FALSE(interface->isInterestedInFileDrag({own}));
  interface->filesDropped({own}, 10, 10);
  // The status set beforehand is unchanged, so the drop of the interface's own file neither
  // imported nor reported anything.
  EXPECT_EQ(workbench.store().statusText(), "Before");
  EXPECT_EQ(workbench.store().state().progression.front().id, firstId);

  ui_test::ScratchFolder elsewhere;
  const auto copy = elsewhere.path / dragged[0].filename();
  // The copy keeps the same file name in another folder, so the own file is told apart by its full
  // path, not by its name.
  std::filesystem::copy_file(dragged[0], copy);
  EXPECT_TRUE(interface->isInterestedInFileDrag({own, juce::String(copy.string())}));
  // With both files dropped, only the copy is imported.
  interface->filesDropped({own, juce::String(copy.string())}, 10, 10);
  EXPECT_EQ(workbench.store().statusText(), "Imported " + copy.filename().string());
}

TEST_F(WorkbenchInterfaceTest, TheHelpNotificationOpensTheDrawerOverTheWindow) {
  auto& drawer = interface->helpDrawer();
  EXPECT_EQ(drawer.getParentComponent(), &window);
  EXPECT_EQ(floatingLayerOf(drawer), FloatingLayer::Drawer);
  EXPECT_FALSE(drawer.isOpen());
  // The help button opens the drawer over the whole window.
  interface->fileBar().helpButton().onClick();
  EXPECT_TRUE(drawer.isOpen());
  EXPECT_EQ(drawer.getBounds(), window.getLocalBounds());
  drawer.close();
  // Posting the help notification opens the drawer again without a press on the button.
  workbench.notifications().post(kOpenHelpNotification);
  EXPECT_TRUE(drawer.isOpen());
}

}  // namespace
}  // namespace zandiro
