#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "audio/sound_engine.h"
#include "state/store.h"
#include "ui/kit/kit_button.h"

namespace zandiro {

// The "+3 dB" chip shown above the level strip while it is dragged.
class VolumeChip : public juce::Component {
 public:
  static constexpr float kTextSize = 10;
  static constexpr int kHeight = 16;
  static constexpr int kSidePadding = 4;

  VolumeChip();
  void setText(juce::String text);
  const juce::String& text() const { return shown; }
  int idealWidth() const;
  void paint(juce::Graphics& g) override;

 private:
  juce::String shown;
};

// Nine level bars that set the master volume by pointer, keys and wheel; a
// slider for assistive technology. While muted it is faded and inert.
class LevelStrip : public juce::Component, public juce::SettableTooltipClient {
 public:
  static constexpr int kWidth = 64;
  static constexpr int kBarWidth = 3;
  static constexpr int kBarHeight = 8;
  static constexpr int kBarGap = 2;
  static constexpr float kMutedOpacity = 0.4f;
  static constexpr float kUnlitBarOpacity = 0.75f;

  LevelStrip();

  void show(double volumeDb, bool muted);
  double volume() const { return level; }
  bool isMuted() const { return muted; }
  bool isDragging() const { return dragging; }

  // Every change the user makes, in whole decibels, clamped.
  std::function<void(int)> onVolumeChange;
  // The drag started or ended, or its value moved.
  std::function<void()> onDragChanged;

  // Sets the volume unless muted; for keys, wheel, pointer and assistive technology.
  void apply(int volumeDb);

  void paint(juce::Graphics& g) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void mouseDrag(const juce::MouseEvent& event) override;
  void mouseUp(const juce::MouseEvent& event) override;
  void mouseDoubleClick(const juce::MouseEvent& event) override;
  void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
  bool keyPressed(const juce::KeyPress& key) override;
  void lookAndFeelChanged() override { repaint(); }
  std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

 private:
  void applyAt(float x);

  double level = 0;
  bool muted = false;
  bool dragging = false;
};

// The bordered volume box: the mute button and the level strip. Changes are
// written to the store and reach the sound output at once.
class VolumeControl : public juce::Component {
 public:
  static constexpr int kMuteWidth = 24;
  static constexpr float kSpeakerIconSize = 14;
  static constexpr int kChipGap = 4;

  VolumeControl(Store& store, SoundEngine& engine);
  ~VolumeControl() override;

  int idealWidth() const;

  KitButton& muteButton() { return mute; }
  LevelStrip& strip() { return levels; }
  VolumeChip& chip() { return dragChip; }

  void paint(juce::Graphics& g) override;
  void paintOverChildren(juce::Graphics& g) override;
  void resized() override;
  void lookAndFeelChanged() override { repaint(); }

 private:
  void showStore();
  void showChip();
  void toggleMute();

  Store& store;
  SoundEngine& engine;
  KitButton mute;
  LevelStrip levels;
  VolumeChip dragChip;
  Subscription subscription;
};

}  // namespace zandiro
