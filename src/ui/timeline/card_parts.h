#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "state/workbench_state.h"
#include "ui/timeline/card_host.h"
#include "ui/timeline/long_press.h"

namespace zandiro {

class ChordCard;

// The chord-coloured strip at the top of a card: a tap adds the card to the
// selection or takes it out, a long press or double-click selects every card.
class CardHeader : public juce::Component, public juce::SettableTooltipClient {
 public:
  static constexpr float kLightHoverBrightness = 1.12f;
  static constexpr float kDarkHoverBrightness = 1.25f;
  static constexpr float kPressedBrightness = 0.9f;

  CardHeader(ChordCard& card, CardHost& host);

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent&) override { repaint(); }
  void mouseExit(const juce::MouseEvent&) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;
  void mouseDoubleClick(const juce::MouseEvent& event) override;

 private:
  ChordCard& card;
  CardHost& host;
  LongPress longPress;
  bool pressIgnored = false;
};

// The three-dot button on a selected card's header that opens its action menu.
class CardMenuTrigger : public juce::Button {
 public:
  CardMenuTrigger();
  void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
};

// The padlock: a tap locks or unlocks the card (or the selection it belongs
// to), a long press or double-click sets every chord to the opposite of this one.
class LockToggle : public juce::Component, public juce::SettableTooltipClient {
 public:
  LockToggle(ChordCard& card, CardHost& host);

  void setLocked(bool locked, int index, bool oneBeat);
  bool locked() const { return isLocked; }
  juce::Rectangle<int> drawnBounds() const;

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent&) override { repaint(); }
  void mouseExit(const juce::MouseEvent&) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;
  void mouseDoubleClick(const juce::MouseEvent& event) override;

 private:
  ChordCard& card;
  CardHost& host;
  LongPress longPress;
  bool isLocked = false;
  bool aboveAndBelowOnly = false;
};

// The strip at the bottom of a card that sounds the chord while held.
class AuditionStrip : public juce::Component, public juce::SettableTooltipClient {
 public:
  AuditionStrip(ChordCard& card, CardHost& host);

  bool isHeld() const { return held; }
  juce::String shownText() const;

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent&) override { repaint(); }
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

 private:
  void release();

  ChordCard& card;
  CardHost& host;
  bool held = false;
};

// Lies over a locked length's text to carry its tooltip; its presses are the card's.
class LengthTag : public juce::Component, public juce::SettableTooltipClient {
 public:
  explicit LengthTag(ChordCard& card);

  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;
  void mouseDoubleClick(const juce::MouseEvent& event) override;

 private:
  ChordCard& card;
};

// A grip on a card edge; dragging it changes the length.
class ResizeGrip : public juce::Component, public juce::SettableTooltipClient {
 public:
  ResizeGrip(ChordCard& card, CardHost& host, ResizeSide side);

  ResizeSide side() const { return edge; }
  bool isHolding() const { return holding; }

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent&) override { repaint(); }
  void mouseExit(const juce::MouseEvent&) override { repaint(); }
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;

 private:
  ChordCard& card;
  CardHost& host;
  ResizeSide edge;
  float startScreenX = 0;
  bool holding = false;
};

}  // namespace zandiro
