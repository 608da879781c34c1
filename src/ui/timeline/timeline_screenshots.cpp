/*
 * Renders the timeline off screen into PNG files, once for each theme. shootTheme writes a fixed
 * nine-chord progression, a loop range and length locks into the store. It then mounts a Timeline
 * over a painted background and saves two snapshots: first a selection with its card menu open,
 * then a card partway through a reorder drag driven by synthesized mouse events. Each step
 * overwrites store state that the next step relies on, so the order of calls matters.
 */
#include "ui/timeline/timeline_screenshots.h"

#include "audio/playback_controller.h"
#include "state/store.h"
#include "ui/kit/theme_look_and_feel.h"
#include "ui/timeline/timeline.h"

namespace zandiro {

namespace {

constexpr int kShotWidth = 1112;
constexpr int kShotHeight = kScrollAreaHeight + 60;

Progression screenshotProgression() {
  const std::pair<int, const char*> chords[] = {{0, "Major"}, {9, "Minor"},  {5, "maj7"},
                                                {7, "dom7"},  {0, "Rest"},   {2, "m7"},
                                                {4, "Minor"}, {10, "Major"}, {7, "sus4"}};
  // Matched to the chords by index, so both arrays must keep the same length of nine.
  const int beats[] = {1, 2, 3, 4, 2, 5, 6, 7, 8};
  Progression progression;
  for (size_t i = 0; i < std::size(chords); ++i) {
    Chord fields;
    fields.root = chords[i].first;
    fields.type = chords[i].second;
    fields.durationBeats = beats[i];
    progression.push_back(makeChord(fields));
  }
  return progression;
}

void save(juce::Component& content, const juce::File& file) {
  // Clipped to the component's bounds at scale 1, so the image has the component's pixel size.
  const juce::Image image = content.createComponentSnapshot(content.getLocalBounds(), true, 1.0f);
  // The old file is removed first because FileOutputStream appends to an existing file instead of
  // replacing it.
  file.deleteFile();
  juce::FileOutputStream stream(file);
  if (stream.openedOk()) juce::PNGImageFormat().writeImageToStream(image, stream);
}

// Builds a left-button event at a screen point, converted into the target's local coordinates. The
// target is both the event component and the originator, the press position equals the current
// one, and the click count is 1.
juce::MouseEvent eventAt(juce::Component& target, juce::Point<int> screen) {
  const auto position = target.getLocalPoint(nullptr, screen).toFloat();
  const auto now = juce::Time::getCurrentTime();
  return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position,
                          juce::ModifierKeys::leftButtonModifier,
                          juce::MouseInputSource::defaultPressure, 0, 0, 0, 0, &target, &target,
                          now, position, now, 1, false);
}

void shootTheme(UiServices& services, Theme theme, const juce::File& directory) {
  Store& store = services.store;
  store.setProgression(screenshotProgression());
  store.setLoopRange(2, 12);
  // A one-beat card and a wide one with their lengths locked.
  store.setLengthLocked({true, false, false, false, false, false, true});

  ThemeLookAndFeel look(theme);
  juce::Component window;
  window.setLookAndFeel(&look);
  window.setSize(kShotWidth, kShotHeight);
  Timeline timeline(services);
  window.addAndMakeVisible(timeline);
  timeline.setBounds(0, 0, kShotWidth, kScrollAreaHeight);

  // The window paints its background behind the transparent timeline.
  struct Background : juce::Component {
    void paint(juce::Graphics& g) override { g.fillAll(paletteOf(*this).bg); }
  } background;
  // Inserted at z-order 0 so it is drawn behind the timeline.
  window.addAndMakeVisible(background, 0);
  background.setBounds(window.getLocalBounds());

  const std::string name(themeName(theme));
  store.select(std::vector<int>{2, 3});
  store.setOpenCardMenuIndex(3);
  // A card as it looks while playing half-way through.
  RowFacts facts;
  facts.key = store.effectiveKey();
  facts.accidentals = store.state().accidentals;
  facts.playingIndex = 5;
  facts.playingStep = 2.5;
  const auto models = cardModels(store.state(), facts);
  // Cards 2 and 3 keep their selected look from the store; the others take models built with
  // playingIndex 5 and playingStep 2.5.
  for (int i = 0; i < timeline.cardCount(); ++i)
    if (i != 2 && i != 3) timeline.card(i).setModel(models[static_cast<size_t>(i)], false);
  save(window, directory.getChildFile("timeline-" + name + ".png"));

  store.setOpenCardMenuIndex(std::nullopt);
  store.select(1);
  ChordCard& dragged = timeline.card(1);
  const auto start = dragged.localPointToGlobal(dragged.getLocalBounds().getCentre());
  dragged.mouseDown(eventAt(dragged, start));
  // The pointer moves 150 px right and 14 px down from the card's centre, so the snapshot shows
  // the drag image away from its slot.
  dragged.mouseDrag(eventAt(dragged, start + juce::Point<int>(150, 14)));
  save(window, directory.getChildFile("timeline-drag-" + name + ".png"));
  timeline.cancelReorderDrag();
  dragged.mouseUp(eventAt(dragged, start));

  // Detaches the children and the look-and-feel before the locals are destroyed in reverse order
  // of declaration.
  window.removeAllChildren();
  window.setLookAndFeel(nullptr);
}

}  // namespace

// Both themes share one store. shootTheme begins by resetting the progression, loop range and
// locks, so the second pass does not start from what the first left behind.
void writeTimelineScreenshots(UiServices& services, const juce::File& directory) {
  directory.createDirectory();
  shootTheme(services, Theme::Light, directory);
  shootTheme(services, Theme::Dark, directory);
}

}  // namespace zandiro
