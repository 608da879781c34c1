/*
 * Tests the keyboard bar: the voicing button and its menu, the extract button that saves the
 * selected chord's hand-edited notes as a user preset, two-step preset deletion, preset export and
 * import, and the piano that draws the selected chord. Each test starts from a four-chord
 * progression with chord 0 selected. It changes the store or clicks the bar, then reads back both
 * the bar's widgets and the store state. File dialogs are replaced by ChosenFiles, which answers
 * at once from the fixture's `choice` and records the suggested export file in `suggested`. The
 * scratch folder is only created by the tests that write files, and it is removed when the fixture
 * ends.
 */
#include "ui/keyboard/keyboard_bar.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/voicing.h"
#include "state/keyboard_view.h"
#include "state/stored_value_limits.h"
#include "state/voicing_preset_file.h"
#include "ui/header/ui_string.h"
#include "ui/inspector/inspector_test_rig.h"
#include "ui/keyboard/keyboard_texts.h"

namespace zandiro {
namespace {

using ui_test::click;

// Answers each dialog with the file the test chose, at once.
class ChosenFiles : public PresetFileDialogs {
 public:
  // Keeps references to the fixture's `choice` and `suggested`, so a test sets `choice` before
  // opening a dialog and reads `suggested` after it.
  explicit ChosenFiles(std::optional<juce::File>& choice, juce::File& suggested)
      : choice(choice), suggested(suggested) {}
  // The callback runs before this returns, so the import has finished by the time the menu's
  // choose() call returns, and the test can check the store on the next line.
  void chooseFileToImport(Chosen done) override { done(choice); }
  // Records the file the bar offers before answering, so a test can check the default export name.
  void chooseFileToExport(const juce::File& offered, Chosen done) override {
    suggested = offered;
    done(choice);
  }

 private:
  std::optional<juce::File>& choice;
  juce::File& suggested;
};

class KeyboardBarTest : public inspector_test::InspectorRig {
 protected:
  KeyboardBarTest() {
    // Four chords, so that a two-chord selection and index 2 both exist; the later tests rely on
    // those indices.
    store().setProgression(
        ui_test::chords({{0, "Major"}, {9, "Minor"}, {7, "dom7"}, {5, "Major"}}));
    // With chord 0 selected, the extract button and the piano have a single chord to work on.
    store().select(0);
    // Every dialog the bar opens goes through this stub, so no test ever waits on a real file
    // chooser.
    bar.setFileDialogs(std::make_unique<ChosenFiles>(choice, suggested));
  }

  // Chord 0 with hand-edited notes, so that there is a voicing to extract.
  void editFirstChord(std::vector<int> notes = {48, 64, 67, 76}) {
    Chord edited = store().state().progression[0];
    edited.customNotes = std::move(notes);
    store().updateAt(0, edited);
  }

  // Reads the item keys in menu order. The voicing menu must be open first, because voicingMenu()
  // is dereferenced without a null check.
  std::vector<std::string> menuKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < bar.voicingMenu()->itemCount(); ++i)
      keys.push_back(bar.voicingMenu()->item(i).key);
    return keys;
  }

  ~KeyboardBarTest() override { folder.deleteRecursively(); }

  // getNonexistentChildFile picks an unused name, so leftovers from an earlier run never collide
  // with this run.
  juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                          .getNonexistentChildFile("zandiro-presets", "");
  std::optional<juce::File> choice;
  juce::File suggested;
};

// Before any edit the tooltip counts 0 pinned chords. After one chord gets custom notes, the
// button shows itself bypassed and the tooltip switches to the singular "1 chord is pinned" text.
TEST_F(KeyboardBarTest, VoicingButtonNamesTheGlobalVoicingAndCountsPinnedChords) {
  auto& button = bar.voicingButton();
  EXPECT_EQ(button.voicing(), "Close");
  EXPECT_FALSE(button.showsBypassed());
  EXPECT_EQ(button.getTitle(), "Performance voicing");
  EXPECT_EQ(button.getTooltip(), uiString(performanceVoicingTooltip(0)));
  editFirstChord();
  EXPECT_TRUE(button.showsBypassed());
  EXPECT_EQ(button.getTooltip(),
            uiString("Voicing Bypassed — 1 chord is pinned to a card voicing and ignore the "
                     "global Performance Voicing"));
}

// With no user presets, the menu holds only import, a separator and the nine built-in styles, and
// the current "Close" at index 2 is checked. The menu must be 170 to 220 px wide and no taller
// than 60% of the root. Choosing an item closes the menu and sets the store's voicing.
TEST_F(KeyboardBarTest, MenuListsActionsStylesAndPresetsInOrder) {
  click(bar.voicingButton());
  ASSERT_NE(bar.voicingMenu(), nullptr);
  EXPECT_EQ(menuKeys(),
            (std::vector<std::string>{"import", "separator", "Close", "Drop 2", "Drop 3", "Spread",
                                      "Open", "Guitar", "Shell", "Root + Octave", "Just Bass"}));
  EXPECT_TRUE(bar.voicingMenu()->item(2).checked);
  const auto size = bar.voicingMenu()->getBounds();
  EXPECT_GE(size.getWidth(), 170);
  EXPECT_LE(size.getWidth(), 220);
  EXPECT_LE(size.getHeight(), static_cast<int>(root.getHeight() * 0.6f));
  bar.voicingMenu()->choose(bar.voicingMenu()->indexOf("Drop 2"));
  EXPECT_EQ(bar.voicingMenu(), nullptr);
  EXPECT_EQ(store().state().voicing, "Drop 2");

  editFirstChord();
  click(bar.extractButton());  // USER 1, which becomes the global voicing through a choice
  click(bar.voicingButton());
  // Making USER 1 the active voicing moves the check mark onto it, and the reopened menu then
  // carries export, both delete actions, a second separator and the preset list.
  bar.voicingMenu()->choose(bar.voicingMenu()->indexOf("USER 1"));
  click(bar.voicingButton());
  EXPECT_EQ(menuKeys(), (std::vector<std::string>{
                            "import", "export", "delete-active", "delete-all", "separator", "Close",
                            "Drop 2", "Drop 3", "Spread", "Open", "Guitar", "Shell",
                            "Root + Octave", "Just Bass", "separator", "USER 1"}));
  // The delete-active row is flagged as danger, so it is drawn in the danger colours.
  EXPECT_TRUE(bar.voicingMenu()->item(bar.voicingMenu()->indexOf("delete-active")).danger);
  EXPECT_TRUE(bar.voicingMenu()->item(bar.voicingMenu()->indexOf("USER 1")).checked);
  // A press outside closes it; a press on its button is left to the button.
  EXPECT_FALSE(pressOn(bar.voicingButton()).dismissed);
  // The dismissal id is kVoicingMenuId, which shows the menu registers with the dismissal registry
  // under that id.
  EXPECT_EQ(pressOn(inspector).dismissedId, std::string(kVoicingMenuId));
  EXPECT_EQ(bar.voicingMenu(), nullptr);
}

// With no custom notes, extract is disabled and says there is nothing to extract. With two chords
// selected it asks for a single chord and is faded to alpha 0.3. Once one edited chord is selected
// it is enabled, and a click names the first preset USER 1 and reports that in lastAction.
TEST_F(KeyboardBarTest, ExtractSavesTheSelectedChordsVoicingAsAPreset) {
  auto& extract = bar.extractButton();
  EXPECT_FALSE(extract.isEnabled());
  EXPECT_EQ(extract.getTooltip(), uiString(kNothingToExtractTooltip));
  store().select(std::vector<int>{0, 1});
  EXPECT_EQ(extract.getTooltip(), uiString(kSelectOneChordTooltip));
  EXPECT_NEAR(extract.getAlpha(), 0.3f, 0.01f);

  store().select(0);
  editFirstChord();
  EXPECT_TRUE(extract.isEnabled());
  EXPECT_EQ(extract.getTooltip(), uiString(kExtractTooltip));
  click(extract);
  EXPECT_EQ(store().state().userVoicings.names(), std::vector<std::string>{"USER 1"});
  EXPECT_EQ(store().state().lastAction, "Extracted custom voicing USER 1");
}

// Two extracts of the same notes still give two presets, USER 1 and USER 2. Choosing delete-active
// arms the extract button, which becomes the confirm button, and a second click deletes the active
// preset. The voicing then falls back to "Close" and the button disarms.
TEST_F(KeyboardBarTest, DeletingPresetsWaitsForAConfirmationWithoutTimeLimit) {
  editFirstChord();
  click(bar.extractButton());
  click(bar.extractButton());  // USER 2
  store().setVoicing("USER 2");

  click(bar.voicingButton());
  bar.voicingMenu()->choose(bar.voicingMenu()->indexOf("delete-active"));
  EXPECT_EQ(bar.armed(), KeyboardBar::Armed::ActivePreset);
  EXPECT_EQ(bar.extractButton().label(), "Confirm delete");
  EXPECT_EQ(
      bar.extractButton().getTooltip(),
      uiString("Delete Preset — Click again to confirm deleting the custom preset \"USER 2\""));
  EXPECT_TRUE(bar.extractButton().isEnabled());
  click(bar.extractButton());
  EXPECT_EQ(store().state().userVoicings.names(), std::vector<std::string>{"USER 1"});
  EXPECT_EQ(store().state().voicing, "Close");
  EXPECT_EQ(bar.armed(), KeyboardBar::Armed::None);

  // Choosing a voicing disarms.
  click(bar.voicingButton());
  // Arming clear-all relabels the button. Choosing any voicing before confirming disarms it and
  // deletes nothing, so one preset remains.
  bar.voicingMenu()->choose(bar.voicingMenu()->indexOf("delete-all"));
  EXPECT_EQ(bar.extractButton().label(), "Confirm clear all");
  EXPECT_EQ(bar.extractButton().getTooltip(), uiString(kDeletePresetsTooltip));
  click(bar.voicingButton());
  bar.voicingMenu()->choose(bar.voicingMenu()->indexOf("Open"));
  EXPECT_EQ(bar.armed(), KeyboardBar::Armed::None);
  EXPECT_EQ(store().state().userVoicings.size(), 1u);

  click(bar.voicingButton());
  bar.voicingMenu()->choose(bar.voicingMenu()->indexOf("delete-all"));
  // Confirming clear-all empties the presets but leaves the built-in "Open" as the active voicing.
  click(bar.extractButton());
  EXPECT_TRUE(store().state().userVoicings.empty());
  EXPECT_EQ(store().state().voicing, "Open");
}

// Export offers "zandiro_voicings.json" and writes exactly voicingPresetFileText for the stored
// presets, indented by two spaces. After the preset is deleted, importing that file restores it,
// makes it the active voicing and reports the count in lastAction.
TEST_F(KeyboardBarTest, ExportAndImportThePresetFile) {
  editFirstChord();
  click(bar.extractButton());
  ASSERT_TRUE(folder.createDirectory());
  const juce::File file = folder.getChildFile("presets.json");
  // Set before opening the menu, because the stub answers the dialog during choose().
  choice = file;
  click(bar.voicingButton());
  bar.voicingMenu()->choose(bar.voicingMenu()->indexOf("export"));
  EXPECT_EQ(suggested.getFileName(), "zandiro_voicings.json");
  const std::string written = file.loadFileAsString().toStdString();
  EXPECT_EQ(written,
            voicingPresetFileText({{"USER 1", *store().state().userVoicings.find("USER 1")}}));
  EXPECT_NE(written.find("\n  \"USER 1\": [\n    "), std::string::npos);

  store().deleteUserVoicing("USER 1");
  ASSERT_TRUE(store().state().userVoicings.empty());
  click(bar.voicingButton());
  bar.voicingMenu()->choose(bar.voicingMenu()->indexOf("import"));
  EXPECT_EQ(store().state().userVoicings.names(), std::vector<std::string>{"USER 1"});
  EXPECT_EQ(store().state().voicing, "USER 1");
  EXPECT_EQ(store().state().lastAction, "Imported 1 custom voicing");
}

// importFrom is called directly, with no dialog. Each bad file must log exactly one line beginning
// with the expected message (rfind at 0 is a prefix test), add no preset and leave the status text
// unchanged. The cases are malformed JSON, a string holding a raw 0xff byte, an array with no
// numeric notes, and a file one byte over the PresetFileBytes limit.
TEST_F(KeyboardBarTest, AFileThatIsNotAPresetFileImportsNothingAndIsOnlyLogged) {
  ASSERT_TRUE(folder.createDirectory());
  const std::string before = store().statusText();
  const std::pair<std::string, std::string> cases[] = {
      {"{ not json", "Failed to parse voicings JSON"},
      {"{\"a\": \"\xff\"}", "Failed to parse voicings JSON"},
      {"{\"a\": [\"x\"]}", "Voicing preset file holds no preset"},
      {std::string(mostCarried(Carried::PresetFileBytes) + 1, ' '),
       "Could not read the voicing preset file"},
  };
  int n = 0;
  for (const auto& [content, logged] : cases) {
    const juce::File file = folder.getChildFile("bad" + juce::String(n++) + ".json");
    file.replaceWithData(content.data(), content.size());
    inspector_test::LogCapture log;
    bar.importFrom(file);
    ASSERT_EQ(log.lines.size(), 1u);
    // Streams the whole logged line, so a failure shows the message that was actually logged.
    EXPECT_EQ(log.lines[0].rfind(logged, 0), 0u) << log.lines[0];
    EXPECT_TRUE(store().state().userVoicings.empty());
    EXPECT_EQ(store().statusText(), before);
  }
  // A pipe chosen by mistake is refused at once instead of waiting for a writer.
  const juce::File pipe = folder.getChildFile("pipe.json");
  // mkfifo makes a named pipe. Opening it for reading would block until a writer appears, so the
  // import must refuse it from its file type alone.
  ASSERT_EQ(mkfifo(pipe.getFullPathName().toRawUTF8(), 0600), 0);
  inspector_test::LogCapture log;
  bar.importFrom(pipe);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("not a regular file"), std::string::npos) << log.lines[0];
}

// The piano ignores clicks and is drawn in the selected chord's light-theme colour. Chord 0 with
// no custom notes appears as 48, 52 and 55. With an empty progression nothing is drawn, not even
// white keys. With two chords selected the keys are drawn but have no highlight.
TEST_F(KeyboardBarTest, PianoShowsTheSelectedChordInItsColour) {
  PianoKeyboard& piano = bar.piano();
  EXPECT_EQ(piano.getTitle(), "Chord on keyboard");
  bool clicks = true, childClicks = false;
  piano.getInterceptsMouseClicks(clicks, childClicks);
  EXPECT_FALSE(clicks) << "only its corner triangles take the pointer, for their tooltips";
  EXPECT_EQ(piano.view().notes, (std::vector<int>{48, 52, 55}));  // C major in octave 4
  const juce::Colour colour = chordColour(store().state().progression[0], Theme::Light);
  ASSERT_TRUE(piano.highlight().has_value());
  EXPECT_EQ(*piano.highlight(), colour);

  const juce::Image image = ui_test::snapshot(piano);
  const auto keys = piano.getLocalBounds().toFloat().reduced(1);
  for (int note : {48, 52, 55, 50, 49}) {
    const auto key = pianoKeyBounds(note, keys);
    // Probing at 40% of the key's height from the top stays inside the 62%-tall black keys and, at
    // a white key's centre x, stays clear of its neighbouring black keys. The notes listed are 48,
    // 52 and 55 as lit, with 50 and 49 as unlit white and black keys.
    const auto probe = juce::Point<int>(static_cast<int>(key.getCentreX()),
                                        static_cast<int>(key.getY() + key.getHeight() * 0.4f));
    const bool lit = note == 48 || note == 52 || note == 55;
    // A tolerance of 4 absorbs anti-aliasing while still telling the highlight apart from plain
    // key colours.
    EXPECT_EQ(ui_test::near(image.getPixelAt(probe.x, probe.y), colour, 4), lit) << note;
  }

  const Progression chords = store().state().progression;
  store().setProgression({});
  EXPECT_FALSE(piano.view().drawn);
  EXPECT_EQ(ui_test::countPixels(ui_test::snapshot(piano), juce::Colours::white, {}, 0), 0)
      << "an empty well has no keys";
  store().setProgression(chords);
  store().select(std::vector<int>{0, 1});
  EXPECT_TRUE(piano.view().drawn);
  EXPECT_FALSE(piano.highlight().has_value());
}

// In an 840-px well, 42 white keys are 20 px each, so note 24 spans 0 to 20 and note 95 spans 820
// to 840. Black keys are 0.62 of the white width and height, centred on the line between their
// white neighbours. For example, C# at 25 is centred at x 20, and A# at 34 is centred at 120, the
// right edge of the sixth white key.
TEST_F(KeyboardBarTest, KeysAreFortyTwoWhiteKeysWithNarrowerBlackOnes) {
  const juce::Rectangle<float> well(0, 0, 840, 46);
  EXPECT_EQ(pianoKeyBounds(24, well), juce::Rectangle<float>(0, 0, 20, 46));
  EXPECT_EQ(pianoKeyBounds(95, well), juce::Rectangle<float>(820, 0, 20, 46));
  const auto cSharp = pianoKeyBounds(25, well);
  EXPECT_FLOAT_EQ(cSharp.getWidth(), 20 * 0.62f);
  EXPECT_FLOAT_EQ(cSharp.getHeight(), 46 * 0.62f);
  EXPECT_FLOAT_EQ(cSharp.getCentreX(), 20);                     // on the line between C and D
  EXPECT_FLOAT_EQ(pianoKeyBounds(34, well).getCentreX(), 120);  // A#1 between A and B
  int white = 0;
  for (int note = kPianoLowestNote; note <= kPianoHighestNote; ++note) white += !isBlackKey(note);
  EXPECT_EQ(white, 42);
}

TEST_F(KeyboardBarTest, NotesBeyondTheRangeShowCornerTrianglesWithTheirCount) {
  // Note 12 lies below the shown range while the rest fit, so only the low triangle appears and
  // its tooltip counts one hidden note.
  editFirstChord({12, 60, 64, 67});
  PianoKeyboard& piano = bar.piano();
  EXPECT_TRUE(piano.lowTriangle().isVisible());
  EXPECT_FALSE(piano.highTriangle().isVisible());
  auto* low = dynamic_cast<juce::TooltipClient*>(&piano.lowTriangle());
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->getTooltip(),
            uiString("Hidden Notes — 1 chord note is below the shown range, but the full chord "
                     "still plays"));
  // Placed at (1, 1), matching the 1-px inset of the key area.
  EXPECT_EQ(piano.lowTriangle().getBounds().getTopLeft(), juce::Point<int>(1, 1));
  // Notes 100 and 101 lie above the range, so the visible triangle moves to the high corner.
  editFirstChord({60, 100, 101});
  EXPECT_FALSE(piano.lowTriangle().isVisible());
  EXPECT_TRUE(piano.highTriangle().isVisible());
}

TEST_F(KeyboardBarTest, PianoFollowsEditingNotes) {
  // While editing, the piano shows the editing notes rather than the selected chord's notes.
  store().setIsEditing(true);
  store().setEditingNotes({62, 65, 69});
  EXPECT_EQ(bar.piano().view().notes, (std::vector<int>{62, 65, 69}));
}

// Runs through a series of steps that each change the bar: selecting, a hidden note, extracting,
// opening the menu, arming, confirming and switching voicing. After each one screenIsCurrent is
// checked, and its label names the step in any failure.
TEST_F(KeyboardBarTest, RepaintsEverythingEachStepChanges) {
  onScreen();
  store().select(2);
  EXPECT_TRUE(screenIsCurrent("selecting a chord"));
  editFirstChord({12, 60, 64, 67});
  store().select(0);
  EXPECT_TRUE(screenIsCurrent("a chord with a hidden note"));
  click(bar.extractButton());
  EXPECT_TRUE(screenIsCurrent("extracting"));
  click(bar.voicingButton());
  EXPECT_TRUE(screenIsCurrent("opening the voicing menu"));
  bar.voicingMenu()->choose(bar.voicingMenu()->indexOf("delete-all"));
  EXPECT_TRUE(screenIsCurrent("arming the deletion"));
  click(bar.extractButton());
  EXPECT_TRUE(screenIsCurrent("confirming"));
  store().setVoicing("Spread");
  EXPECT_TRUE(screenIsCurrent("another voicing"));
}

}  // namespace
}  // namespace zandiro
