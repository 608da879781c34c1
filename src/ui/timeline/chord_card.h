#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "ui/timeline/card_host.h"
#include "ui/timeline/card_layout.h"
#include "ui/timeline/card_model.h"
#include "ui/timeline/card_parts.h"

namespace zandiro {

// One chord of the progression on the timeline. It draws what its model says
// and hands every gesture to its host.
class ChordCard : public juce::Component, public juce::SettableTooltipClient {
 public:
  static constexpr double kStyleTransitionSeconds = 0.15;

  explicit ChordCard(CardHost& host);
  ~ChordCard() override;

  // Eases fill, border, ring and opacity when `animate`, else jumps.
  void setModel(const CardModel& model, bool animate);
  const CardModel& model() const { return current; }
  int index() const { return current.index; }

  bool isHovered() const { return hovered; }
  bool isAuditioning() const { return audition.isHeld(); }
  // False once the style has reached its target. `now` on the interface loop's clock.
  bool advanceTransition(double now);
  const CardStyle& shownStyle() const { return shown; }
  // What the row draws around the card: a shadow beneath it while hovered
  // and neither selected nor playing, and the selection ring over it.
  bool castsShadow() const;
  float ringOpacity() const;
  // The part of the parent those cover, empty when there are none.
  juce::Rectangle<int> surroundingsArea() const;
  juce::Colour chordColour() const;
  float saturation() const { return shown.saturation; }
  CardRects rects() const;

  CardHeader& header() { return head; }
  CardMenuTrigger& menuTrigger() { return trigger; }
  LockToggle& lockToggle() { return lock; }
  AuditionStrip& auditionStrip() { return audition; }
  ResizeGrip& rightGrip() { return right; }
  ResizeGrip& leftGrip() { return left; }
  LengthTag& lengthTag() { return tag; }

  // The name's scale to fit the card, measured once per name, size and width.
  float nameScale() const { return fittedScale; }

  void paint(juce::Graphics& g) override;
  void resized() override;
  void moved() override;
  void visibilityChanged() override;
  void lookAndFeelChanged() override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;
  void mouseDoubleClick(const juce::MouseEvent& event) override;

 private:
  class HoverWatch;
  void setHovered(bool on);
  // Repaints the shadow and ring where they were last and where they are now.
  void repaintSurroundings();
  void refreshParts();
  void refitName();
  CardStyle targetStyle() const;
  juce::Font lengthFont() const;
  juce::String lengthText() const;
  // Where the length text (and the ruler before a locked one) is drawn.
  juce::Rectangle<int> lengthArea(const CardRects& parts) const;

  CardHost& host;
  CardModel current;
  LengthTag tag;
  CardHeader head;
  CardMenuTrigger trigger;
  LockToggle lock;
  AuditionStrip audition;
  ResizeGrip right;
  ResizeGrip left;
  std::unique_ptr<HoverWatch> hoverWatch;
  bool hovered = false;
  bool hasModel = false;

  CardStyle from, to, shown;
  double transitionStart = 0;
  bool transitioning = false;
  juce::Rectangle<int> paintedSurroundings;  // in the parent, as last repainted

  juce::String fittedName;
  float fittedSize = 0;
  int fittedWidth = -1;
  float fittedScale = 1;
};

}  // namespace zandiro
