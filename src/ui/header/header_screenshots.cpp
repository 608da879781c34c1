/*
 * Renders the header and the transport bar offscreen to PNG files, one set for each theme. For
 * each theme it shoots a fresh HeaderBar with Type In closed and open. It then shoots a
 * TransportBar idle, and again with each settings panel opened through the store. writeShot
 * applies a themed look-and-feel only for the snapshot, then pads the panel with the theme
 * background.
 */
#include "ui/header/header_screenshots.h"

#include <array>
#include <functional>
#include <string>

#include "state/store.h"
#include "ui/header/header_bar.h"
#include "ui/header/transport_bar.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

constexpr int kShotWidth = 1112;
constexpr int kShotMargin = 12;  // the window background around the panel

// Clears all four panel flags, so each shot starts with no panel open.
void closePanels(Store& store) {
  store.setShowLoopSetup(false);
  store.setShowArpSetup(false);
  store.setShowAudioSetup(false);
  store.setShowMidiSetup(false);
}

void writeShot(juce::Component& component, int height, Theme theme, const juce::File& file) {
  ThemeLookAndFeel lookAndFeel(theme);
  component.setLookAndFeel(&lookAndFeel);
  component.setBounds(0, 0, kShotWidth, height);
  // This takes the whole component at scale 1, clearing the image first.
  const juce::Image panel = component.createComponentSnapshot(component.getLocalBounds(), true, 1);
  // Detaches the look-and-feel before the local lookAndFeel object is destroyed at the end of the
  // function.
  component.setLookAndFeel(nullptr);

  // The image is 1112 + 2·12 = 1136 px wide, plus 24 px in height, and starts cleared.
  juce::Image image(juce::Image::ARGB, kShotWidth + 2 * kShotMargin, height + 2 * kShotMargin,
                    true);
  {
    juce::Graphics g(image);
    g.fillAll(paletteFor(theme).bg);
    g.drawImageAt(panel, kShotMargin, kShotMargin);
  }
  // JUCE's FileOutputStream appends to an existing file, so the old file is deleted first.
  file.deleteFile();
  juce::FileOutputStream out(file);
  // If the file cannot be opened, no image is written and nothing is reported.
  if (out.openedOk()) juce::PNGImageFormat().writeImageToStream(image, out);
}

}  // namespace

void writeHeaderScreenshots(UiServices& services, const juce::File& directory) {
  directory.createDirectory();
  Store& store = services.store;
  closePanels(store);

  for (Theme theme : {Theme::Light, Theme::Dark}) {
    // Names come out as "<name>-<theme>.png", for example header plus the theme's name.
    const juce::String suffix = "-" + juce::String(std::string(themeName(theme))) + ".png";
    auto file = [&](const char* name) { return directory.getChildFile(name + suffix); };

    HeaderBar header(services);
    writeShot(header, header.preferredHeight(), theme, file("header"));
    // preferredHeight is asked again after opening, since the open panel holds only its row.
    header.typeInRow().open();
    writeShot(header, header.preferredHeight(), theme, file("header-type-in"));
    header.typeInRow().cancel();

    TransportBar transport(services);
    // Each entry opens at most one panel; the first leaves all panels closed for the idle shot.
    const std::array<std::pair<const char*, std::function<void()>>, 5> states{{
        {"transport", [] {}},
        {"transport-loop", [&] { store.setShowLoopSetup(true); }},
        {"transport-arp", [&] { store.setShowArpSetup(true); }},
        {"transport-audio", [&] { store.setShowAudioSetup(true); }},
        {"transport-midi", [&] { store.setShowMidiSetup(true); }},
    }};
    for (const auto& [name, open] : states) {
      open();
      writeShot(transport, transport.preferredHeight(), theme, file(name));
      // Closing after every shot keeps one panel per image and leaves all panels closed on return.
      closePanels(store);
    }
  }
}

}  // namespace zandiro
