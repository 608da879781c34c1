#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <optional>
#include <string>

#include "engine/chord_notes.h"
#include "state/system_clipboard.h"

namespace zandiro::ui_test {

// Every test of a component runs with JUCE's GUI set up, and no display.
class GuiTest : public ::testing::Test {
 protected:
  juce::ScopedJuceInitialiser_GUI gui;
};

// A progression of plain chords: {root, quality} each.
inline Progression chords(std::initializer_list<std::pair<int, const char*>> list) {
  Progression progression;
  for (auto [root, type] : list) {
    Chord fields;
    fields.root = root;
    fields.type = type;
    progression.push_back(makeChord(fields));
  }
  return progression;
}

inline juce::Image snapshot(juce::Component& component) {
  return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

inline bool near(juce::Colour a, juce::Colour b, int tolerance) {
  return std::abs(a.getRed() - b.getRed()) <= tolerance &&
         std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
         std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

// Pixels of `area` (the whole image when empty) within `tolerance` of `colour`.
inline int countPixels(const juce::Image& image, juce::Colour colour,
                       juce::Rectangle<int> area = {}, int tolerance = 6) {
  if (area.isEmpty()) area = image.getBounds();
  area = area.getIntersection(image.getBounds());
  int count = 0;
  for (int y = area.getY(); y < area.getBottom(); ++y)
    for (int x = area.getX(); x < area.getRight(); ++x)
      if (near(image.getPixelAt(x, y), colour, tolerance)) ++count;
  return count;
}

// Pixels something was drawn on, in an image of a transparent component.
inline int inkPixels(const juce::Image& image) {
  int count = 0;
  for (int y = 0; y < image.getHeight(); ++y)
    for (int x = 0; x < image.getWidth(); ++x)
      if (image.getPixelAt(x, y).getAlpha() > 0) ++count;
  return count;
}

inline juce::MouseEvent mouseEventAt(
    juce::Component& target, juce::Point<float> position,
    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier) {
  const auto now = juce::Time::getCurrentTime();
  return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                          juce::MouseInputSource::defaultPressure, 0, 0, 0, 0, &target, &target,
                          now, position, now, 1, false);
}

// A press and release in the middle of the component.
inline void click(juce::Component& target) {
  const auto centre = target.getLocalBounds().toFloat().getCentre();
  target.mouseDown(mouseEventAt(target, centre));
  target.mouseUp(mouseEventAt(target, centre, {}));
}

// A clipboard that takes writes at once and answers reads only when told.
class FakeClipboard : public SystemClipboard {
 public:
  std::string text;
  int writes = 0;

  void readText(ReadDone done) override { reads.push_back(std::move(done)); }
  void writeText(std::string written, WriteDone done) override {
    ++writes;
    text = std::move(written);
    if (done) done(true);
  }
  void answerReads() {
    while (!reads.empty()) {
      auto done = std::move(reads.front());
      reads.pop_front();
      done(text);
    }
  }

 private:
  std::deque<ReadDone> reads;
};

}  // namespace zandiro::ui_test
