/*
 * Writes PNG snapshots of the inspector, its transform rows, the Suggest Next panel and the
 * keyboard bar, in both themes, by driving the shared store through selections, editing and
 * voicing changes. Each shot puts the region in a ShotWindow, which applies the theme's look and
 * feel, fills the background and saves a component snapshot. The store is changed in place, so the
 * order of steps decides what every shot shows. The shooters put back the progression, editing
 * flag or user voicings they change where later steps depend on them.
 */
#include "ui/inspector/inspector_screenshots.h"

#include <string>

#include "engine/voicing.h"
#include "state/store.h"
#include "ui/inspector/inspector.h"
#include "ui/inspector/transform_rows_view.h"
#include "ui/keyboard/keyboard_bar.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr int kShotWidth = 1152;
constexpr int kMargin = 20;
constexpr int kMenuRoom = 300;  // below the panel, for a menu hanging from it

// Builds the four-chord progression shared by all the shots, from root numbers and type names
// passed through makeChord.
Progression screenshotProgression() {
  const std::pair<int, const char*> chords[] = {{0, "maj7"}, {9, "m7"}, {2, "m9"}, {7, "dom7"}};
  Progression progression;
  for (const auto& [root, type] : chords) {
    Chord fields;
    fields.root = root;
    fields.type = type;
    progression.push_back(makeChord(fields));
  }
  return progression;
}

// The window's background behind a region, with room below it for menus.
class ShotWindow : public juce::Component {
 public:
  // The window is the region's height plus a margin above and below, plus extra room for menus;
  // the region is inset by the margin on each side.
  ShotWindow(Theme theme, juce::Component& region, int regionHeight, int extra) : look(theme) {
    setLookAndFeel(&look);
    setSize(kShotWidth, regionHeight + 2 * kMargin + extra);
    addAndMakeVisible(region);
    region.setBounds(kMargin, kMargin, kShotWidth - 2 * kMargin, regionHeight);
  }
  // The borrowed region is detached first, so it is not left parented here and does not receive
  // the look-and-feel reset. The look and feel is cleared before the member it points to is
  // destroyed.
  ~ShotWindow() override {
    removeAllChildren();
    setLookAndFeel(nullptr);
  }
  void paint(juce::Graphics& g) override { g.fillAll(paletteOf(*this).bg); }

  // FileOutputStream appends to an existing file, so the old file is deleted first. If the stream
  // fails to open, no file is written.
  void save(const juce::File& file) {
    const juce::Image image = createComponentSnapshot(getLocalBounds(), true, 1.0f);
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (out.openedOk()) juce::PNGImageFormat().writeImageToStream(image, out);
  }

 private:
  ThemeLookAndFeel look;
};

// Sets the text quietly, then calls the change handler by hand, as if the text had been typed.
void typeInto(juce::TextEditor& field, const juce::String& text) {
  field.setText(text, juce::dontSendNotification);
  if (field.onTextChange) field.onTextChange();
}

void shootInspector(UiServices& services, Theme theme, const juce::String& suffix,
                    const juce::File& directory) {
  Store& store = services.store;
  auto file = [&](const char* name) { return directory.getChildFile(name + suffix); };
  Inspector inspector(services);
  // Only an empty progression leaves nothing selected.
  store.setProgression({});
  {
    // Each window lives in its own scope, so it is destroyed, and the inspector detached, before
    // the next shot re-parents it.
    ShotWindow window(theme, inspector, inspector.preferredHeight(), 0);
    window.save(file("inspector-placeholder"));
  }
  store.setProgression(screenshotProgression());
  store.select(1);
  {
    ShotWindow window(theme, inspector, inspector.preferredHeight(), 0);
    window.save(file("inspector-single"));
  }
  store.select(std::vector<int>{0, 2, 3});
  {
    ShotWindow window(theme, inspector, inspector.preferredHeight(), 0);
    window.save(file("inspector-several"));
  }
  store.select(1);
  {
    // 150 pixels of room below the panel for the clipboard menu.
    ShotWindow window(theme, inspector, inspector.preferredHeight(), kMenuRoom / 2);
    inspector.headerRow().toggleClipboardMenu();
    window.save(file("inspector-clipboard-menu"));
    // The menu is closed before the window around its button is destroyed.
    if (auto* menu = inspector.headerRow().clipboardMenu()) menu->close();
  }
  store.setIsEditing(true);
  {
    ShotWindow window(theme, inspector, inspector.preferredHeight(), 0);
    typeInto(inspector.editorRow().notesField(), "C4 G4 E5");
    window.save(file("inspector-editor-valid"));
    // Notes that make no chord exactly: the nearest one, named a closest guess.
    typeInto(inspector.editorRow().notesField(), "C4 D4 E4 F#4 G#4 A#4");
    window.save(file("inspector-editor-guess"));
    typeInto(inspector.editorRow().notesField(), "C4 E#4 G4");
    window.save(file("inspector-editor-invalid"));
  }
  // Leaves editing off for the shooters that follow.
  store.setIsEditing(false);
}

// The inspector with its transform rows, and the Suggest Next panel.
void shootRows(UiServices& services, Theme theme, const juce::String& suffix,
               const juce::File& directory) {
  Store& store = services.store;
  auto file = [&](const char* name) { return directory.getChildFile(name + suffix); };
  store.setProgression(screenshotProgression());
  Inspector inspector(services);
  inspector.setTransformRows(std::make_unique<TransformRowsView>(store, services.dismissals));
  const auto shoot = [&](const char* name) {
    // The rows measure their height at the window's width first.
    inspector.setSize(kShotWidth - 2 * kMargin, inspector.preferredHeight());
    ShotWindow window(theme, inspector, inspector.preferredHeight(), 0);
    window.save(file(name));
  };
  store.select(1);
  shoot("rows-single");
  // Chords of the key in root position: Conform and Root are spent.
  store.select(std::vector<int>{0, 1, 3});
  shoot("rows-spent");
  // Keeps the old type in originalType and marks the chord a rest, so the rows show the rest state
  // when it alone is selected.
  Chord rest = store.state().progression[2];
  rest.originalType = rest.type;
  rest.type = "Rest";
  store.updateAt(2, rest);
  store.select(2);
  shoot("rows-rest");
  // Nothing leads on by voice-leading from a suspended chord: that section reads "N/A".
  Progression suspended = screenshotProgression();
  Chord sus;
  sus.root = 2;
  sus.type = "sus4";
  suspended[1] = makeChord(sus);
  store.setProgression(suspended);
  // A suggestions place puts the inspector in Suggesting mode for this shot.
  store.setSuggestionsIndex(1);
  shoot("suggest-next");
  store.setProgression({});
  store.setSuggestionsIndex(std::nullopt);
  shoot("suggest-first-chord");
  // Puts the shared progression back for the keyboard shots.
  store.setProgression(screenshotProgression());
}

void shootKeyboard(UiServices& services, Theme theme, const juce::String& suffix,
                   const juce::File& directory) {
  Store& store = services.store;
  auto file = [&](const char* name) { return directory.getChildFile(name + suffix); };
  store.setProgression(screenshotProgression());
  store.select(0);
  KeyboardBar bar(services);
  {
    ShotWindow window(theme, bar, bar.preferredHeight(), 0);
    window.save(file("keyboard-chord"));
  }
  // A chord whose custom notes span a wide range, for the overflow shot.
  Chord wide = store.state().progression[0];
  wide.customNotes = std::vector<int>{19, 36, 52, 59, 64, 71, 98};
  store.updateAt(0, wide);
  {
    ShotWindow window(theme, bar, bar.preferredHeight(), 0);
    window.save(file("keyboard-overflow"));
  }
  // Two extractions, then "USER 2" is made the voicing, so the voicing menu lists user entries
  // with one of them active.
  store.extractVoicing(0);
  store.extractVoicing(0);
  store.setVoicing("USER 2");
  {
    // As tall as the window, so the whole menu fits in its 60%.
    ShotWindow window(theme, bar, bar.preferredHeight(), 800 - bar.preferredHeight() - 2 * kMargin);
    bar.toggleVoicingMenu();
    window.save(file("keyboard-voicing-menu"));
    // The first choice only arms the deletion, so the second save captures the confirmation state.
    if (auto* menu = bar.voicingMenu())
      menu->choose(menu->indexOf("delete-active"));  // arms the deletion
    window.save(file("keyboard-confirm-delete"));
  }
  // Removes the user voicings the extractions added.
  store.clearUserVoicings();
}

}  // namespace

// For each theme, the suffix is a dash, the theme's name and ".png", added to every shot name.
void writeInspectorScreenshots(UiServices& services, const juce::File& directory) {
  directory.createDirectory();
  for (Theme theme : {Theme::Light, Theme::Dark}) {
    const juce::String suffix = "-" + juce::String(std::string(themeName(theme))) + ".png";
    shootInspector(services, theme, suffix, directory);
    shootRows(services, theme, suffix, directory);
    shootKeyboard(services, theme, suffix, directory);
  }
}

}  // namespace zandiro
