/*
 * Declares the component used for each loop bracket and for the handle between them. It forwards
 * pointer gestures through Callbacks and paints from three flags: outlined, moving and held. The
 * constants are pixel sizes and opacities shared with whoever places the markers.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/timeline/loop_bracket_rules.h"

namespace zandiro {

// A loop bracket above the cards, or the handle strip between the two.
class LoopMarker : public juce::Component, public juce::SettableTooltipClient {
 public:
  static constexpr int kBracketSize = 8;
  static constexpr int kBracketAboveCards = 19;
  static constexpr int kHandleHeight = 16;
  static constexpr int kHandleAboveCards = 23;
  static constexpr int kPillWidth = 32;
  static constexpr int kPillHeight = 3;
  // The bracket's alpha when it is neither hovered nor held.
  static constexpr float kRestOpacity = 0.3f;

  // Any of these may be left empty; the marker checks each before calling it.
  struct Callbacks {
    std::function<void(LoopTarget)> pressed;
    // dx is in screen pixels, measured from the press point.
    std::function<void(LoopTarget, double dx)> moved;
    std::function<void(LoopTarget, double dx)> released;
  };

  LoopMarker(LoopTarget target, Callbacks callbacks);

  LoopTarget target() const { return kind; }
  void setHollow(bool hollow);
  bool isHollow() const { return outlined; }
  // The handle is drawn in full while the loop moves.
  void setMoving(bool moving);

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent&) override { repaint(); }
  void mouseExit(const juce::MouseEvent&) override { repaint(); }
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

 private:
  LoopTarget kind;
  Callbacks callbacks;
  bool outlined = false;
  bool isMoving = false;
  // Set only by a press that is not a popup-menu press; drags and releases act only while it is
  // true.
  bool held = false;
  float startScreenX = 0;
};

}  // namespace zandiro
