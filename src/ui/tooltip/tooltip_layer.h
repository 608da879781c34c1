#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/tooltip/tooltip_box.h"
#include "ui/tooltip/tooltip_timing.h"

namespace zandiro {

// Floats over the whole window and shows the tooltip of the control under the
// pointer, under the keyboard focus or held on a touch screen. Never hit by
// the pointer: it watches the mouse and the focus from the desktop instead.
// It keeps itself the size of its parent, the window's top-level component.
class TooltipLayer : public juce::Component,
                     private juce::FocusChangeListener,
                     private juce::AsyncUpdater,
                     private TooltipPresenter {
 public:
  explicit TooltipLayer(bool reducedMotion);
  ~TooltipLayer() override;

  // Shows the control's tooltip at once, with neither delay nor entrance,
  // as a still picture of the window wants it.
  void showFor(juce::Component& control);
  // Hides whatever is shown or pending: for Escape when the window takes the key first.
  void dismiss();

  bool isShowing() const;
  // The control whose tooltip is shown or pending; none when idle.
  juce::Component* target() const;
  const TooltipBox& box() const { return tooltipBox; }
  const TooltipTiming& timingState() const { return timing; }

  // The control carrying the tooltip for `component`: it or its nearest
  // ancestor with a non-empty tooltip text, inside `window`.
  static juce::Component* tooltipOwner(juce::Component* component, juce::Component* window);

  void resized() override;
  void parentHierarchyChanged() override;
  void parentSizeChanged() override;

  // Desktop-wide mouse events; public so that tests can feed them.
  void mouseEnter(const juce::MouseEvent& e) override;
  void mouseExit(const juce::MouseEvent& e) override;
  void mouseDown(const juce::MouseEvent& e) override;
  void mouseDrag(const juce::MouseEvent& e) override;
  void mouseUp(const juce::MouseEvent& e) override;
  void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
  void globalFocusChanged(juce::Component* focused) override;

 private:
  class TimingClock : public TooltipClock, private juce::Timer {
   public:
    explicit TimingClock(TooltipLayer& layer) : layer(layer) {}
    double nowMs() const override { return juce::Time::getMillisecondCounterHiRes(); }
    void startTimer(double delayMs) override;
    void stopTimer() override { juce::Timer::stopTimer(); }

   private:
    void timerCallback() override;
    TooltipLayer& layer;
  };

  // Sees Escape on its way up from the focused control.
  class EscapeWatch : public juce::KeyListener {
   public:
    explicit EscapeWatch(TooltipLayer& layer) : layer(layer) {}
    bool keyPressed(const juce::KeyPress& key, juce::Component*) override;

   private:
    TooltipLayer& layer;
  };

  bool isInWindow(TooltipTarget target) const override;
  void show(TooltipTarget target) override;
  void hide() override;

  void handleAsyncUpdate() override;
  void coverParent();

  void pointerOver(juce::Component* under);
  // Remembers which control the timing may be about to show.
  void track(juce::Component* control);
  void place(bool entrance);
  void describeControl(juce::Component* control, const juce::String& text);
  void restoreDescription();

  bool reducedMotion;
  TimingClock clock{*this};
  TooltipTiming timing{clock, *this};
  TooltipBox tooltipBox;
  EscapeWatch escapeWatch{*this};

  SafePointer<juce::Component> candidate;  // the timing's target, as a component
  SafePointer<juce::Component> shownControl;
  juce::String descriptionBefore;
  SafePointer<juce::Component> keyListenedParent;
  SafePointer<juce::Component> focusAtLastPress;
  bool hadFocus = false;
  bool instant = false;  // showing for showFor
};

}  // namespace zandiro
