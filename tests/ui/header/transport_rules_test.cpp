/*
 * Checks the pure transport rules: which panel shows when several setup flags are set, whether the
 * loop covers the whole progression and how its range reads, and when MIDI ports should be
 * discovered. It also checks how the MIDI panel's selector entries are built and mapped back to
 * ports.
 */
#include "ui/header/transport_rules.h"

#include <gtest/gtest.h>

#include "ui/header/midi_panel_entries.h"

namespace zandiro {
namespace {

// Clears the default progression first so that only the given chord lengths count towards the
// progression's total beats.
WorkbenchState withChords(std::vector<int> lengths) {
  WorkbenchState state;
  state.progression.clear();
  for (int beats : lengths) {
    Chord c;
    c.durationBeats = beats;
    state.progression.push_back(c);
  }
  return state;
}

TEST(TransportRules, FirstOpenPanelWins) {
  WorkbenchState state;
  EXPECT_EQ(openTransportPanel(state), TransportPanel::None);
  state.view.showMidiSetup = true;
  EXPECT_EQ(openTransportPanel(state), TransportPanel::Midi);
  state.view.showAudioSetup = true;
  // Audio is shown in preference to Midi.
  EXPECT_EQ(openTransportPanel(state), TransportPanel::Audio);
  state.view.showLoopSetup = true;
  state.view.showArpSetup = true;
  // With Loop and Arp also set, Loop wins over both of them and over Audio.
  EXPECT_EQ(openTransportPanel(state), TransportPanel::Loop);
}

TEST(TransportRules, LoopCoversTheProgressionFromZeroToTheLastBeat) {
  WorkbenchState state = withChords({4, 2, 6});
  state.loopStart = 0;
  state.loopEnd = 12;
  // 4 + 2 + 6 = 12 beats, so a loop from 0 to 12 covers the progression and a loop ending at 10
  // does not.
  EXPECT_TRUE(loopCoversProgression(state));
  state.loopEnd = 10;
  EXPECT_FALSE(loopCoversProgression(state));
  state.loopStart = 2;
  EXPECT_EQ(loopRangeText(state), "Start: 2 — End: 10");
}

TEST(TransportRules, PortsAreDiscoveredOnceMidiIsInUse) {
  WorkbenchState state;
  EXPECT_FALSE(wantsMidiPortDiscovery(state));
  state.view.showMidiSetup = true;
  EXPECT_TRUE(wantsMidiPortDiscovery(state));
  state.view.showMidiSetup = false;
  state.midiOutPortId = "Synth";
  // A chosen output port asks for discovery even while the panel is closed.
  EXPECT_TRUE(wantsMidiPortDiscovery(state));
}

TEST(MidiPanelEntries, OffFirstThenPortsAndChannels) {
  const std::vector<MidiPortInfo> ports{{"A", "A"}, {"B", "B"}};
  const SelectorEntries none = portEntries(kMidiInOffEntry, ports, std::nullopt);
  EXPECT_EQ(none.labels, (std::vector<std::string>{"MIDI In Off", "A", "B"}));
  // No port selects the off entry, 0. Port B is at entry 2 because the off entry comes first, and
  // an unknown id selects −1.
  EXPECT_EQ(none.selected, 0);
  EXPECT_EQ(portEntries(kMidiOutOffEntry, ports, "B").selected, 2);
  EXPECT_EQ(portEntries(kMidiOutOffEntry, ports, "gone").selected, -1);
  EXPECT_EQ(portAtEntry(ports, 2), "B");
  EXPECT_EQ(portAtEntry(ports, 0), std::nullopt);

  const SelectorEntries in = inputChannelEntries(0);
  // Omni plus 16 channels gives 17 entries, with channel 16 at entry 16. The output list has no
  // Omni, so channel 1 is at entry 0.
  EXPECT_EQ(in.labels.size(), 17u);
  EXPECT_EQ(in.labels.front(), "Omni (All)");
  EXPECT_EQ(in.labels.back(), "Ch 16");
  EXPECT_EQ(inputChannelEntries(16).selected, 16);
  const SelectorEntries out = outputChannelEntries(1);
  EXPECT_EQ(out.labels.front(), "Ch 1");
  EXPECT_EQ(out.selected, 0);
}

}  // namespace
}  // namespace zandiro
