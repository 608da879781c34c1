/*
 * Builds the arpeggiator panel's rate, timing and mode segments and its retrigger button, and
 * wires each choice straight into the Store. show mirrors a WorkbenchState back onto the controls.
 * Choosing a rate or a timing also switches the arpeggiator on in Up when it is off. The mode
 * segments leave out Off, so a mode segment's index is the mode's value minus one. Layout places
 * the controls left to right at their ideal widths, kGap apart, with the square retrigger button
 * last.
 */
#include "ui/header/arp_panel.h"

#include "ui/header/arp_label.h"
#include "ui/header/segment_choice.h"
#include "ui/header/transport_texts.h"
#include "ui/header/ui_string.h"

namespace zandiro {

namespace {
// The mode segments: every mode but Off.
constexpr std::array<ArpMode, 4> kModeSegments{ArpMode::Up, ArpMode::Down, ArpMode::UpDown,
                                               ArpMode::Stack};
}  // namespace

ArpPanel::ArpPanel(Store& store)
    : store(store), retrigger(HeaderGlyph::Retrigger, kRetriggerGlyphSize) {
  std::vector<SegmentedControl::Option> rates;
  // Rate segments follow kArpRates in order. show selects a rate segment by the rate's enum value,
  // so it relies on kArpRates listing the rates in enum order.
  for (ArpRate r : kArpRates) rates.push_back({uiString(arpRateLabel(r)), {}});
  rate.setOptions(std::move(rates));
  rate.setControlTooltip(uiString(kArpRateTooltip));
  rate.setTitle("Arp Rate");
  onSegmentChosen(rate, [this](int index) {
    this->store.setArpRate(kArpRates[static_cast<size_t>(index)]);
    switchOnIfOff();
  });

  std::vector<SegmentedControl::Option> timings;
  for (std::string_view label : kArpTimingLabels) timings.push_back({uiString(label), {}});
  timing.setOptions(std::move(timings));
  timing.setControlTooltip(uiString(kArpTimingTooltip));
  timing.setTitle("Arp Timing");
  onSegmentChosen(timing, [this](int index) {
    // The index casts to ArpTiming because the timing segments are listed in ArpTiming's order.
    // Both flags are written each time, so Straight clears both and the other two set exactly one.
    const auto chosen = static_cast<ArpTiming>(index);
    this->store.setArpTriplet(chosen == ArpTiming::Triplet);
    this->store.setArpDotted(chosen == ArpTiming::Dotted);
    switchOnIfOff();
  });

  std::vector<SegmentedControl::Option> modes;
  for (ArpMode m : kModeSegments)
    modes.push_back({uiString(kArpModeLabels[static_cast<size_t>(m)]),
                     uiString(kArpModeTooltips[static_cast<size_t>(m)])});
  mode.setOptions(std::move(modes));
  mode.setControlTooltip(uiString(kArpModeTooltip));
  mode.setTitle("Arp Mode");
  onSegmentChosen(mode, [this](int index) {
    // No switchOnIfOff here: setting a mode from the segments already sets a mode other than Off.
    this->store.setArpMode(kModeSegments[static_cast<size_t>(index)]);
  });

  retrigger.setTitle(uiString(kRetriggerName));
  // Toggles the value held in the store, not the button's own on state.
  retrigger.onClick = [this] { this->store.setArpRetrigger(!this->store.state().arpRetrigger); };

  for (juce::Component* child :
       std::initializer_list<juce::Component*>{&rate, &timing, &mode, &retrigger})
    addAndMakeVisible(child);
  show(store.state());
}

void ArpPanel::switchOnIfOff() {
  if (store.state().arpMode == ArpMode::Off) store.setArpMode(ArpMode::Up);
}

void ArpPanel::show(const WorkbenchState& state) {
  rate.setSelectedIndex(static_cast<int>(state.arpRate));
  timing.setSelectedIndex(static_cast<int>(arpTimingOf(state.arpTriplet, state.arpDotted)));
  // While off, Up shows as the mode a choice would start in.
  const ArpMode shownMode = state.arpMode == ArpMode::Off ? ArpMode::Up : state.arpMode;
  // Minus one because the mode segments start at Up, the value after Off. For example, Down (2)
  // selects segment 1, and an Off state shows Up at segment 0.
  mode.setSelectedIndex(static_cast<int>(shownMode) - 1);
  retrigger.setOn(state.arpRetrigger);
  retrigger.setTooltip(uiString(state.arpRetrigger ? kRetriggerOnTooltip : kRetriggerOffTooltip));
}

int ArpPanel::idealWidth() const {
  // kControlHeight is the width of the square retrigger button, and no gap follows it.
  return rate.idealWidth() + kGap + timing.idealWidth() + kGap + mode.idealWidth() + kGap +
         kControlHeight;
}

void ArpPanel::resized() {
  auto area = getLocalBounds();
  auto take = [&](juce::Component& child, int width) {
    // Each child gets its own width and is centred vertically at control height within the panel's
    // height.
    child.setBounds(area.removeFromLeft(width).withSizeKeepingCentre(width, kControlHeight));
    area.removeFromLeft(kGap);
  };
  take(rate, rate.idealWidth());
  take(timing, timing.idealWidth());
  take(mode, mode.idealWidth());
  take(retrigger, kControlHeight);
}

}  // namespace zandiro
