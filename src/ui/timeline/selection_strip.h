#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace zandiro {

// The strip below the cards where a press starts a selection rectangle.
class SelectionStrip : public juce::Component {
 public:
  struct Callbacks {
    std::function<void(const juce::MouseEvent&)> pressed;
    std::function<void(const juce::MouseEvent&)> dragged;
    std::function<void(const juce::MouseEvent&)> released;
  };

  explicit SelectionStrip(Callbacks callbacks);

  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

 private:
  Callbacks callbacks;
  bool active = false;
};

// The dashed rectangle drawn while selecting; it never catches the pointer.
class SelectionMarquee : public juce::Component {
 public:
  SelectionMarquee();
  void paint(juce::Graphics& g) override;
  bool hitTest(int, int) override { return false; }
};

}  // namespace zandiro
