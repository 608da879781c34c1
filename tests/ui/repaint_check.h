#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <string>

namespace zandiro::ui_test {

// Keeps a picture of a component the way a window would: after each step only
// the areas that were asked to be repainted are painted again. A step that
// forgets to ask leaves a stale picture, which no longer equals a fresh full
// paint of the same state.
//
// On screen the window also repaints wherever a component moved, was resized,
// shown, hidden or removed; headless, without a window, that does not happen,
// so the check does it from the components' places before and after the step.
class RepaintCheck {
 public:
  explicit RepaintCheck(juce::Component& root) : root(root) {
    // Hidden components ask for no repaints: stand in for a window on screen.
    root.setVisible(true);
    root.setCachedComponentImage(new Recorder(*this));
    picture = paintAll();
    places = placesNow();
  }
  ~RepaintCheck() { root.setCachedComponentImage(nullptr); }

  // Paints what was asked for onto the kept picture and compares it with a
  // fresh paint; a failure names the step.
  void expectCurrent(const std::string& step, int tolerance = 8) {
    const auto now = placesNow();
    for (const auto& [component, area] : places) {
      const auto found = now.find(component);
      if (found == now.end() || found->second != area) {
        dirty.add(area);
        if (found != now.end()) dirty.add(found->second);
      }
    }
    for (const auto& [component, area] : now)
      if (!places.contains(component)) dirty.add(area);
    places = now;
    if (!dirty.isEmpty()) {
      dirty.clipTo(picture.getBounds());
      for (const auto& area : dirty) picture.clear(area);
      juce::Graphics g(picture);
      g.reduceClipRegion(dirty);
      root.paintEntireComponent(g, true);
    }
    dirty.clear();
    const juce::Image fresh = paintAll();
    int differing = 0;
    juce::Point<int> first;
    for (int y = 0; y < fresh.getHeight(); ++y)
      for (int x = 0; x < fresh.getWidth(); ++x) {
        const auto a = fresh.getPixelAt(x, y), b = picture.getPixelAt(x, y);
        if (std::abs(a.getRed() - b.getRed()) > tolerance ||
            std::abs(a.getGreen() - b.getGreen()) > tolerance ||
            std::abs(a.getBlue() - b.getBlue()) > tolerance ||
            std::abs(a.getAlpha() - b.getAlpha()) > tolerance) {
          if (differing == 0) first = {x, y};
          ++differing;
        }
      }
    EXPECT_EQ(differing, 0) << "after " << step << ": stale pixels, the first at " << first.x
                            << ", " << first.y;
    picture = fresh;
  }

 private:
  class Recorder : public juce::CachedComponentImage {
   public:
    explicit Recorder(RepaintCheck& check) : check(check) {}
    void paint(juce::Graphics& g) override { check.root.paintEntireComponent(g, true); }
    bool invalidateAll() override {
      check.dirty.add(check.root.getLocalBounds());
      return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override {
      check.dirty.add(area);
      return true;
    }
    void releaseResources() override {}

   private:
    RepaintCheck& check;
  };

  // Where every shown component lies, in the root's coordinates.
  std::map<const juce::Component*, juce::Rectangle<int>> placesNow() {
    std::map<const juce::Component*, juce::Rectangle<int>> shown;
    collect(root, shown);
    return shown;
  }
  void collect(juce::Component& component,
               std::map<const juce::Component*, juce::Rectangle<int>>& shown) {
    for (auto* child : component.getChildren()) {
      if (!child->isVisible()) continue;
      shown[child] = root.getLocalArea(child, child->getLocalBounds());
      collect(*child, shown);
    }
  }

  juce::Image paintAll() {
    juce::Image image(juce::Image::ARGB, root.getWidth(), root.getHeight(), true,
                      juce::SoftwareImageType());
    juce::Graphics g(image);
    root.paintEntireComponent(g, true);
    return image;
  }

  juce::Component& root;
  juce::Image picture;
  juce::RectangleList<int> dirty;
  std::map<const juce::Component*, juce::Rectangle<int>> places;
};

}  // namespace zandiro::ui_test
