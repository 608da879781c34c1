/*
 * Mirrors store state into the transport bar and turns presses into store writes. TransportBar
 * re-renders from the store through showStore on each subscription callback, and from playback
 * notifications through showPlayback. showStore swaps the middle content only when the open panel
 * changes, then passes the state to whichever content is shown and lays everything out again. The
 * middle row lives inside a viewport and can be wider than it, so it scrolls horizontally. MIDI
 * port discovery is posted to the loop so that it runs after the current update has finished.
 */
#include "ui/header/transport_bar.h"

#include <algorithm>

#include "audio/playback_controller.h"
#include "midi/midi_devices.h"
#include "ui/header/arp_label.h"
#include "ui/header/transport_texts.h"
#include "ui/header/ui_string.h"
#include "ui/kit/region_panel.h"
#include "ui/kit/theme_look_and_feel.h"

namespace zandiro {

namespace {

// Fills a 1 px line centred on centreY. For example, height 20 and centreY 28 fill y 18 through
// 37.
void paintDivider(juce::Graphics& g, const Palette& palette, int x, int centreY, int height) {
  g.setColour(palette.line);
  g.fillRect(x, centreY - height / 2, 1, height);
}

}  // namespace

IdleTransportControls::IdleTransportControls(Store& store, DismissalRegistry& dismissals)
    : store(store), loop(uiString(kLoopLabel)), bpm(dismissals, "bpm-input", kTempoRange) {
  loop.setMainTooltip(uiString(kLoopTooltip));
  loop.setArrowTooltip(uiString(kLoopSettingsTooltip));
  loop.arrowButton().setTitle(uiString(kLoopSettingsName));
  // Each toggle writes the negation of the stored value. The control's look changes only when
  // show() pushes the store's answer back.
  loop.onToggle = [this] { this->store.setLoop(!this->store.state().loop); };
  loop.onOpenPanel = [this] {
    this->store.setShowLoopSetup(!this->store.state().view.showLoopSetup);
  };

  arp.setArrowTooltip(uiString(kArpSettingsTooltip));
  arp.arrowButton().setTitle(uiString(kArpSettingsName));
  // The next arpeggiator mode comes from toggledArpMode applied to the mode currently stored.
  arp.onToggle = [this] { this->store.setArpMode(toggledArpMode(this->store.state().arpMode)); };
  arp.onOpenPanel = [this] { this->store.setShowArpSetup(!this->store.state().view.showArpSetup); };

  bpm.stepper().setDecrementTooltip(uiString(kBpmDownTooltip));
  bpm.stepper().setIncrementTooltip(uiString(kBpmUpTooltip));
  bpm.stepper().decrementButton().setTitle(uiString(kBpmDownName));
  bpm.stepper().incrementButton().setTitle(uiString(kBpmUpName));
  bpm.field().setRestTooltip(uiString(kTempoTooltip));
  bpm.field().setTitle(uiString(kTempoName));
  // The tempo goes to the store, and the new value returns to the stepper through show().
  bpm.onValueChange = [this](int value) { this->store.setBpm(value); };

  metronome.onClick = [this] {
    this->store.setMetronomeEnabled(!this->store.state().metronomeEnabled);
  };

  for (juce::Component* child :
       std::initializer_list<juce::Component*>{&loop, &arp, &bpm, &metronome})
    addAndMakeVisible(child);
  // Showing the state here makes every control start from the store's values rather than its own
  // defaults.
  show(store.state());
}

void IdleTransportControls::show(const WorkbenchState& state) {
  loop.setOn(state.loop);
  loop.setPanelOpen(state.view.showLoopSetup);
  // The accessible title names the action a press performs, so it is the opposite of the current
  // loop state.
  loop.mainButton().setTitle(uiString(state.loop ? kLoopOffName : kLoopOnName));

  const bool arpOn = state.arpMode != ArpMode::Off;
  arp.setLabel(
      uiString(arpToggleLabel(state.arpMode, state.arpRate, state.arpTriplet, state.arpDotted)));
  arp.setOn(arpOn);
  arp.setPanelOpen(state.view.showArpSetup);
  arp.setMainTooltip(uiString(arpOn ? kArpOnTooltip : kArpOffTooltip));
  arp.mainButton().setTitle(uiString(arpOn ? kArpOffName : kArpOnName));

  bpm.setValue(state.bpm);

  metronome.setOn(state.metronomeEnabled);
  // The tooltip and title likewise describe the press: they say "off" while the metronome is on.
  metronome.setTooltip(uiTooltip(
      state.metronomeEnabled ? kMetronomeOffTooltip : kMetronomeOnTooltip, kMetronomeShortcut));
  metronome.setTitle(uiString(state.metronomeEnabled ? kMetronomeOffName : kMetronomeOnName));
}

int IdleTransportControls::idealWidth() const {
  // Sums the widths that resized() lays out, with a gap between neighbours. The metronome is a
  // square of kControlHeight.
  return kLoopWidth + kGap + kArpWidth + kGap + Stepper::kDefaultWidth + kGap + kControlHeight;
}

void IdleTransportControls::resized() {
  auto area = getLocalBounds();
  // take carves a slot from the left, centres the child vertically at kControlHeight and then
  // skips a gap. The gap left after the last child is unused.
  auto take = [&](juce::Component& child, int width) {
    child.setBounds(area.removeFromLeft(width).withSizeKeepingCentre(width, kControlHeight));
    area.removeFromLeft(kGap);
  };
  take(loop, kLoopWidth);
  take(arp, kArpWidth);
  take(bpm, Stepper::kDefaultWidth);
  take(metronome, kControlHeight);
}

TransportBar::TransportBar(UiServices& services)
    : services(services),
      store(services.store),
      play(uiString(kPlayLabel), ButtonVariant::Primary),
      idle(services.store, services.dismissals),
      loopSettings(services.store),
      arpSettings(services.store),
      audioSettings(services.store, services.dismissals, services.audioOutputs),
      midiSettings(services.store, services.dismissals),
      close(uiString(kCloseLabel)),
      audio(uiString(kAudioLabel)),
      midi(uiString(kMidiLabel)),
      lights(services.loop),
      volume(services.store, services.engine) {
  play.setLabelSize(kPlayTextSize);
  // The label is not changed here. The playback notification updates it through showPlayback.
  play.onClick = [this] { this->services.playback.toggle(); };

  arm.setPulses(!services.reducedMotion);
  // A press while the MIDI-in mode is Off first switches that mode to Step, and then the armed
  // flag flips.
  arm.onClick = [this] {
    if (store.state().midiInMode == MidiInMode::Off) store.setMidiInMode(MidiInMode::Step);
    store.setMidiInArmed(!store.state().midiInArmed);
  };

  close.setTooltip(uiString(kCloseTooltip));
  close.setTitle(uiString(kCloseAccessibleName));
  // Clearing all four panel flags makes openTransportPanel report None, whichever panel was open.
  close.onClick = [this] {
    store.setShowLoopSetup(false);
    store.setShowArpSetup(false);
    store.setShowAudioSetup(false);
    store.setShowMidiSetup(false);
  };
  audio.setTooltip(uiString(kAudioTooltip));
  audio.setTitle(uiString(kAudioLabel));
  audio.onClick = [this] { store.setShowAudioSetup(!store.state().view.showAudioSetup); };
  midi.setTooltip(uiString(kMidiTooltip));
  midi.setTitle(uiString(kMidiLabel));
  midi.onClick = [this] { store.setShowMidiSetup(!store.state().view.showMidiSetup); };

  // The viewport shows middleRow without owning it. No scroll bars are drawn, but horizontal
  // scrolling stays possible when the row is wider than the viewport.
  middle.setViewedComponent(&middleRow, false);
  middle.setScrollBarsShown(false, false, false, true);
  // These are added hidden. showStore makes exactly one of them visible for the current panel.
  for (juce::Component* child : std::initializer_list<juce::Component*>{
           &idle, &loopSettings, &arpSettings, &audioSettings, &midiSettings})
    middleRow.addChildComponent(child);
  for (juce::Component* child : std::initializer_list<juce::Component*>{
           &play, &arm, &middle, &close, &audio, &midi, &lights, &volume})
    addAndMakeVisible(child);

  // panel starts empty, so this first call differs from any panel value and runs the visibility
  // block even when no panel is open.
  showStore();
  showPlayback();
  // Every store change re-renders the bar. The destructor unsubscribes.
  subscription = store.subscribe([this] { showStore(); });
  playbackChanged = services.notifications.listen(std::string(kPlaybackChangedNotification),
                                                  [this] { showPlayback(); });
  midiIn = services.notifications.listen(std::string(kMidiInNotification),
                                         [this] { lights.input().flash(); });
  midiOut = services.notifications.listen(std::string(kMidiOutNotification),
                                          [this] { lights.output().flash(); });
  // Recording the starting height means onPreferredHeightChanged fires only on later changes.
  lastPreferredHeight = preferredHeight();
  // The bar is about to be shown for the first time.
  scheduleMidiPortDiscovery();
}

// The destructor body runs before the members are destroyed, so store callbacks stop before the
// child components go away.
TransportBar::~TransportBar() { subscription.unsubscribe(); }

int TransportBar::preferredHeight() const {
  // Adds border and margin above and below one control row. For example, a 1 px border and 32 px
  // controls give 2 × (1 + 12) + 32 = 58.
  return 2 * (static_cast<int>(kBorderWidth) + kInnerMargin) + kControlHeight;
}

void TransportBar::scheduleMidiPortDiscovery() {
  // The SafePointer becomes null if the bar is deleted before the posted call runs, and the call
  // then does nothing.
  juce::Component::SafePointer<TransportBar> self(this);
  services.loop.post([self] {
    if (self != nullptr) self->discoverMidiPorts();
  });
}

void TransportBar::discoverMidiPorts() {
  // The device query is skipped unless the state asks for discovery. The fetched lists are kept
  // and also handed to the MIDI panel.
  if (!wantsMidiPortDiscovery(store.state())) return;
  ports = refreshMidiPorts(store, services.midiDevices);
  midiSettings.setPorts(ports);
}

void TransportBar::showStore() {
  const WorkbenchState& state = store.state();

  arm.setArmed(state.midiInArmed);

  const TransportPanel shown = openTransportPanel(state);
  // Visibility, the panel buttons and the scroll reset run only when the panel changes. An update
  // within the same panel therefore keeps its scroll position.
  if (shown != panel) {
    panel = shown;
    idle.setVisible(panel == TransportPanel::None);
    loopSettings.setVisible(panel == TransportPanel::Loop);
    arpSettings.setVisible(panel == TransportPanel::Arp);
    audioSettings.setVisible(panel == TransportPanel::Audio);
    midiSettings.setVisible(panel == TransportPanel::Midi);
    close.setVisible(panel != TransportPanel::None);
    audio.setVisible(panel == TransportPanel::None);
    midi.setVisible(panel == TransportPanel::None);
    middle.setViewPosition(0, 0);
    // The devices on offer change while the app runs (a JACK server starts).
    if (panel == TransportPanel::Audio) audioSettings.refreshOutputs();
  }
  audio.setOn(state.view.showAudioSetup);
  midi.setOn(state.view.showMidiSetup);

  // panel holds a value here, because the first call always assigns it in the block above.
  switch (*panel) {
    case TransportPanel::None:
      idle.show(state);
      break;
    case TransportPanel::Loop:
      loopSettings.show(state);
      break;
    case TransportPanel::Arp:
      arpSettings.show(state);
      break;
    case TransportPanel::Audio:
      audioSettings.show(state);
      break;
    case TransportPanel::Midi:
      midiSettings.show(state);
      break;
  }
  // Layout runs on every store update, so a change in the shown content's idealWidth takes effect
  // immediately.
  resized();

  // Discovery is scheduled both when the MIDI panel opens and when it closes. discoverMidiPorts
  // decides from the state whether to query.
  if (state.view.showMidiSetup != midiPanelWasOpen) {
    midiPanelWasOpen = state.view.showMidiSetup;
    scheduleMidiPortDiscovery();
  }
  // The parent is told only when the height differs from the last one it was told.
  if (const int height = preferredHeight(); height != lastPreferredHeight) {
    lastPreferredHeight = height;
    if (onPreferredHeightChanged) onPreferredHeightChanged();
  }
}

void TransportBar::showPlayback() {
  // The playing state comes from the playback service, not the store.
  const bool playing = services.playback.isPlaying();
  play.setLabel(uiString(playing ? kStopLabel : kPlayLabel));
  play.setTitle(uiString(playing ? "Stop" : "Play"));
  play.setTooltip(uiTooltip(playing ? kStopTooltip : kPlayTooltip, kPlayShortcut));
  // The beat dot shows while playing or while following a host. The blink flag comes from the
  // playback service.
  idle.showBeat(playing || services.playback.isFollowingHost(), services.playback.metronomeBlink());
}

juce::Component& TransportBar::middleContent() {
  // Matches the visibility chosen in showStore, with the idle controls as the result for None.
  switch (shownPanel()) {
    case TransportPanel::Loop:
      return loopSettings;
    case TransportPanel::Arp:
      return arpSettings;
    case TransportPanel::Audio:
      return audioSettings;
    case TransportPanel::Midi:
      return midiSettings;
    case TransportPanel::None:
      break;
  }
  return idle;
}

void TransportBar::paint(juce::Graphics& g) {
  const auto& palette = paletteOf(*this);
  drawRegionPanel(g, getLocalBounds(), palette);

  const int centreY = getHeight() / 2;
  // Adding arm.getX() turns the button-relative drawnBounds into bar coordinates. The divider sits
  // one gap to the right of the drawn square, outside the glow margin.
  paintDivider(g, palette, arm.drawnBounds().getRight() + arm.getX() + kGap, centreY,
               kDividerHeight);
  // The second divider sits one gap plus its own pixel to the left of the lights, in the space
  // resized() leaves for it.
  paintDivider(g, palette, lights.getX() - kGap - 1, centreY, kDividerHeight);
}

void TransportBar::resized() {
  // Controls sit inside the border plus the inner margin on every side.
  auto area = getLocalBounds().reduced(static_cast<int>(kBorderWidth) + kInnerMargin);
  auto fromLeft = [&](juce::Component& child, int width) {
    child.setBounds(area.removeFromLeft(width).withSizeKeepingCentre(width, kControlHeight));
    area.removeFromLeft(kGap);
  };
  auto fromRight = [&](juce::Component& child, int width) {
    child.setBounds(area.removeFromRight(width).withSizeKeepingCentre(width, kControlHeight));
    area.removeFromRight(kGap);
  };

  // Left items are placed first, then right items. Whatever width remains between them becomes the
  // middle viewport.
  fromLeft(play, kPlayWidth);
  // The arm button's bounds hold its glow around the square it draws.
  const auto armSquare =
      area.removeFromLeft(kControlHeight).withSizeKeepingCentre(kControlHeight, kControlHeight);
  // The bounds grow by the glow radius so the glow can paint outside the square. hitTest still
  // limits clicks to the square.
  arm.setBounds(armSquare.expanded(MidiArmButton::kGlowRadius));
  // Leaves gap, 1 px divider and gap, which is the x that paint() uses for the first divider.
  area.removeFromLeft(kGap + 1 + kGap);  // divider

  fromRight(volume, volume.idealWidth());
  fromRight(lights, MidiLights::kWidth);
  area.removeFromRight(1 + kGap);  // divider
  // With no panel open, the Audio and MIDI buttons show, MIDI rightmost. Any open panel shows
  // Close in their place.
  if (shownPanel() == TransportPanel::None) {
    fromRight(midi, kPanelButtonWidth);
    fromRight(audio, kPanelButtonWidth);
  } else {
    fromRight(close, kCloseWidth);
  }

  middle.setBounds(area);
  layOutMiddle();
}

void TransportBar::layOutMiddle() {
  auto& content = middleContent();
  int contentWidth = 0;
  switch (shownPanel()) {
    case TransportPanel::None:
      contentWidth = idle.idealWidth();
      break;
    case TransportPanel::Loop:
      contentWidth = loopSettings.idealWidth();
      break;
    case TransportPanel::Arp:
      contentWidth = arpSettings.idealWidth();
      break;
    case TransportPanel::Audio:
      contentWidth = audioSettings.idealWidth();
      break;
    case TransportPanel::Midi:
      contentWidth = midiSettings.idealWidth();
      break;
  }
  // The row is never shorter than one control, even if the viewport is squeezed.
  const int height = std::max(middle.getHeight(), kControlHeight);
  // The row takes the larger of the content and viewport widths. For example, 400 px of content in
  // a 300 px viewport makes a 400 px row that scrolls by up to 100.
  middleRow.setSize(std::max(contentWidth, middle.getWidth()), height);
  // The content is pinned at the row's left at its ideal width. Any extra row width stays empty.
  content.setBounds(0, 0, contentWidth, height);
}

}  // namespace zandiro
