#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/tooltip/tooltip_text.h"

namespace zandiro {

// The floating box of one tooltip: heading with its key cap, body, and the
// arrow pointing at the control. Its bounds leave room around the box for
// the shadow and the arrow; the box itself sits `kShadowMargin` inside.
class TooltipBox : public juce::Component, private juce::Timer {
 public:
  static constexpr float kMaxWidth = 250;
  static constexpr float kPaddingX = 8;
  static constexpr float kPaddingY = 6;
  static constexpr float kKeyCapGap = 6;
  static constexpr float kBodyGap = 4;
  static constexpr float kArrowSquare = 8;
  static constexpr int kShadowMargin = 28;
  static constexpr double kEntranceMs = 110;
  static constexpr float kEntranceTravel = 3;

  using Clock = std::function<double()>;  // milliseconds

  explicit TooltipBox(Clock clock = defaultClock);

  // Lays the content out; boxSize() is known from here on.
  void setContent(const TooltipContent& content);
  const TooltipContent& content() const { return shown; }
  juce::Point<float> boxSize() const { return size; }

  // Puts the box's top-left at `boxTopLeft` in the parent, the arrow on the top
  // edge when `arrowOnTop`, its centre `arrowCentre` from the box's left edge.
  // With `animate`, fades in over the entrance time while travelling the last
  // few pixels towards its place, up to it when above the control, down when below.
  void present(juce::Point<float> boxTopLeft, bool arrowOnTop, float arrowCentre, bool animate);
  // Same place, no new entrance: after the window was resized.
  void move(juce::Point<float> boxTopLeft, bool arrowOnTop, float arrowCentre);
  void dismiss();

  // Moves the entrance to the clock's time; called on every timer tick.
  void advanceEntrance();
  bool isEntering() const { return entranceStart >= 0; }

  void paint(juce::Graphics& g) override;
  std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

 private:
  void timerCallback() override;
  void placeAt(juce::Point<float> boxTopLeft, float offsetY);
  static double defaultClock();

  Clock clock;
  TooltipContent shown;
  juce::TextLayout heading;
  juce::TextLayout body;
  juce::Point<float> size;
  float headingLineHeight = 0;
  float keyCapWidth = 0;
  float keyCapHeight = 0;

  juce::Point<float> finalTopLeft;
  bool arrowOnTop = false;
  float arrowCentre = 0;
  double entranceStart = -1;
};

}  // namespace zandiro
