/*
 * Renders the bottom row with a file bar into PNG files at twice its size, once for each theme, in
 * four states of the bar. Each theme gets its own store, an interface loop whose clock is a local
 * number, a clipboard that accepts every copy and dialogs that always cancel, so no system service
 * is touched. writeTheme drives the bar's controller through idle, Reset armed, share copied and
 * WAV rendering in that order, moving the clock between steps and running due tasks, and save
 * snapshots the whole background after each step. A failed file is reported on standard output and
 * folded into the result without stopping the later pictures.
 */
#include "ui/file_bar/file_bar_screenshots.h"

#include <iostream>

#include "ui/file_bar/file_bar.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr int kRowWidth = 760;
constexpr int kMargin = 12;
// Snapshot scale: the 784-pixel-wide background (760 plus two 12-pixel margins) becomes a
// 1568-pixel-wide image.
constexpr float kScale = 2;

// Takes every copy; a picture needs no real clipboard.
class AcceptingClipboard : public SystemClipboard {
 public:
  void readText(ReadDone done) override { done(std::string()); }
  void writeText(std::string, WriteDone done) override { done(true); }
};

// Every dialog is cancelled: nothing is written while the pictures are taken.
class CancelledDialogs : public FileDialogs {
 public:
  void chooseMidiFile(const std::filesystem::path&, Chosen done) override { done(std::nullopt); }
  void chooseSaveTarget(const std::filesystem::path&, Chosen done) override { done(std::nullopt); }
};

// The window's background behind the row.
class Background : public juce::Component {
 public:
  void paint(juce::Graphics& g) override { g.fillAll(paletteOf(*this).bg.colour()); }
};

// The old file is deleted first because a FileOutputStream on an existing file writes from its
// end, which would append to a stale picture.
bool save(juce::Component& component, const juce::File& file) {
  const auto image = component.createComponentSnapshot(component.getLocalBounds(), true, kScale);
  file.deleteFile();
  juce::FileOutputStream out(file);
  juce::PNGImageFormat png;
  const bool written = out.openedOk() && png.writeImageToStream(image, out);
  std::cout << (written ? "wrote " : "could not write ") << file.getFullPathName() << "\n";
  return written;
}

bool writeTheme(Theme theme, const juce::File& directory) {
  ThemeLookAndFeel look(theme);
  Store store;
  double now = 0;
  // The loop reads its time only from `now`, which nothing but this function moves, so timed
  // states change exactly where the steps below advance it.
  InterfaceLoop loop([&now] { return now; });
  Notifications notifications;
  Background background;
  background.setLookAndFeel(&look);
  BottomRow row;
  background.addAndMakeVisible(row);
  auto built = std::make_unique<FileBar>(
      FileBarServices{.store = store,
                      .loop = loop,
                      .clipboard = std::make_shared<AcceptingClipboard>(),
                      .dialogs = std::make_shared<CancelledDialogs>(),
                      .downloadsFolder = [] { return std::filesystem::temp_directory_path(); }},
      notifications);
  // A reference is kept before ownership moves into the row; the row outlives every use of `bar`
  // in this function.
  FileBar& bar = *built;
  row.setFileBar(std::move(built));
  // layoutBottomRow gets 800 as the window width instead of the row's own 760.
  row.setWindowWidth(kRowWidth + 40);
  row.setBounds(BottomRow::boundsForLine({kMargin, kMargin, kRowWidth, kControlHeight}));
  // The height stops kMargin below the row's line rather than below its overhang, so the empty
  // overhang adds no blank band to the picture.
  background.setSize(kRowWidth + 2 * kMargin, row.getBottom() + kMargin - BottomRow::kRowOverhang);
  store.setLastAction("Generated a new progression");
  row.setStatus(statusDisplayFor(store.statusText(), std::nullopt));

  const juce::String name(themeName(theme).data());
  const auto file = [&](const char* state) {
    return directory.getChildFile(juce::String("file-bar-") + state + "-" + name + ".png");
  };
  bool ok = save(background, file("idle"));
  // Arms Reset, the state the next picture shows.
  bar.controller().pressReset();
  ok &= save(background, file("reset-armed"));
  // Three seconds equals kResetArmedSeconds, so tasks the armed Reset scheduled up to then can run
  // before Share is pressed.
  now += 3;
  loop.runDue();
  bar.controller().share();
  ok &= save(background, file("share-copied"));
  // One and a half seconds equals kShareConfirmedSeconds, so the check-mark state can lapse before
  // the export starts.
  now += 1.5;
  loop.runDue();
  bar.controller().exportWav();
  // The row shows only the status it is handed, so the store's text is read again after the export
  // has begun.
  row.setStatus(statusDisplayFor(store.statusText(), std::nullopt));
  ok &= save(background, file("wav-rendering"));
  // The render is waited for and due tasks are run twice, so work queued by the first pass also
  // runs before the locals are destroyed.
  bar.controller().wavExporter().waitForRender();
  loop.runDue();
  loop.runDue();
  background.setLookAndFeel(nullptr);
  return ok;
}

}  // namespace

bool writeFileBarScreenshots(const juce::File& directory) {
  bool ok = true;
  // With `&=`, a failing theme still lets the other theme's pictures be written, and the result is
  // true only if both succeed.
  for (Theme theme : {Theme::Light, Theme::Dark}) ok &= writeTheme(theme, directory);
  return ok;
}

}  // namespace zandiro
