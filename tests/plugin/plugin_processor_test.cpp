// The plugin's processor and editor in process, built from the plugin's own
// code: what a host cannot see from outside — the status line after a state
// it hands in, and the editor over the instance's workbench.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "midi/midi_input.h"
#include "midi/midi_input_actions.h"
#include "plugin/zandiro_editor.h"
#include "plugin/zandiro_processor.h"
#include "plugin_test_support.h"
#include "state/plugin_state.h"
#include "theory/chord_symbol.h"
#include "theory/make_chord.h"

namespace zandiro {
namespace {

std::string stateOf(ZandiroProcessor& processor) {
  juce::MemoryBlock saved;
  processor.getStateInformation(saved);
  return saved.toString().toStdString();
}

void setState(ZandiroProcessor& processor, const std::string& text) {
  processor.setStateInformation(text.data(), static_cast<int>(text.size()));
}

struct Handed {
  const char* name;
  std::string text;
  std::string status;
};

class HandedState : public ::testing::TestWithParam<Handed> {};

// A state the instance cannot use leaves a fresh progression and says why;
// a good one restores with its tempo.
TEST_P(HandedState, LeavesTheWordOnTheStatusLine) {
  ZandiroProcessor processor;
  setState(processor, GetParam().text);
  EXPECT_EQ(processor.workbench().store().statusText(), GetParam().status);
  EXPECT_FALSE(processor.workbench().store().state().progression.empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, HandedState,
    ::testing::Values(
        Handed{"Garbage", "\x01garbage", std::string(kUnreadablePluginStateStatus)},
        Handed{"Newer", R"({"format":"zandiro-plugin-state","version":7})",
               std::string(kNewerPluginStateStatus)},
        Handed{"SessionWithoutChords",
               R"({"format":"zandiro-plugin-state","version":1,"session":{"progression":[]}})",
               std::string(kUnreadablePluginStateStatus)}),
    [](const ::testing::TestParamInfo<Handed>& info) { return std::string(info.param.name); });

// Saved and handed to another instance, a state restores the same progression
// and tempo; the two instances then go their own ways.
TEST(PluginProcessor, StateRestoresInAnotherInstanceThatStaysItsOwn) {
  ZandiroProcessor first;
  first.workbench().store().setBpm(133);
  ZandiroProcessor second;
  setState(second, stateOf(first));
  const auto& a = first.workbench().store().state();
  const auto& b = second.workbench().store().state();
  ASSERT_EQ(a.progression.size(), b.progression.size());
  for (size_t i = 0; i < a.progression.size(); ++i)
    EXPECT_TRUE(sameChord(a.progression[i], b.progression[i])) << i;
  EXPECT_EQ(b.bpm, 133);
  second.workbench().store().setBpm(90);
  EXPECT_EQ(first.workbench().store().state().bpm, 133);
}

// The editor shows the instance's workbench, at the desktop window's size,
// and comes back over a new workbench when the host sets a state.
TEST(PluginEditor, ShowsTheWorkbenchAndFollowsAStateChange) {
  ZandiroProcessor processor;
  std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
  auto* zandiroEditor = dynamic_cast<ZandiroEditor*>(editor.get());
  ASSERT_NE(zandiroEditor, nullptr);
  EXPECT_EQ(editor->getWidth(), ZandiroEditor::kWidth);
  EXPECT_EQ(editor->getHeight(), ZandiroEditor::kHeight);
  ASSERT_NE(zandiroEditor->interface(), nullptr);
  EXPECT_EQ(zandiroEditor->interface()->getBounds(), editor->getLocalBounds());

  setState(processor, "not a state");
  ASSERT_NE(zandiroEditor->interface(), nullptr);
  editor->setSize(1300, 900);
  EXPECT_EQ(zandiroEditor->interface()->getBounds(), editor->getLocalBounds());
}

using plugin_test::runMessagesUntil;

// One host block carrying these MIDI messages on the track.
void hostBlock(ZandiroProcessor& processor, std::initializer_list<juce::MidiMessage> messages) {
  juce::AudioBuffer<float> audio(2, 256);
  juce::MidiBuffer midi;
  int offset = 0;
  for (const auto& message : messages) midi.addEvent(message, offset += 10);
  processor.processBlock(audio, midi);
}

// The host's track reaches the step and trigger modes as a keyboard does: a
// chord played with step entry armed becomes the selected card, and a key
// held in trigger mode holds its card down until it is let go.
TEST(PluginProcessor, HostMidiFeedsStepAndTriggerModes) {
  ZandiroProcessor processor;
  processor.prepareToPlay(48000, 256);
  Store& store = processor.workbench().store();
  store.setProgression({makeChord({}), makeChord({}), makeChord({}), makeChord({})});
  store.select(0);
  chooseMidiInMode(store, MidiInMode::Step);
  ASSERT_TRUE(store.state().midiInArmed);
  using juce::MidiMessage;
  EXPECT_EQ(store.state().midiInPortId, std::string(kHostMidiPortName));
  hostBlock(processor, {MidiMessage::noteOn(1, 66, 0.8f), MidiMessage::noteOn(1, 69, 0.8f),
                        MidiMessage::noteOn(1, 73, 0.8f)});
  hostBlock(processor, {MidiMessage::noteOff(1, 66), MidiMessage::noteOff(1, 69),
                        MidiMessage::noteOff(1, 73)});
  EXPECT_TRUE(runMessagesUntil([&] { return chordSymbol(store.state().progression[0]) == "F#m"; }))
      << chordSymbol(store.state().progression[0]);

  chooseMidiInMode(store, MidiInMode::Trigger);
  hostBlock(processor, {MidiMessage::noteOn(1, kTriggerBaseNote + 1, 0.8f)});
  EXPECT_TRUE(runMessagesUntil([&] { return store.state().midiTriggered == std::vector<int>{1}; }));
  hostBlock(processor, {MidiMessage::noteOff(1, kTriggerBaseNote + 1)});
  EXPECT_TRUE(runMessagesUntil([&] { return store.state().midiTriggered.empty(); }));
}

// While the host rolls, the window lights the chord the host plays: two
// and a half seconds from bar 1 at 120 BPM is inside the second chord. When
// the host stops, nothing is lit.
TEST(PluginProcessor, WindowFollowsTheHostsChord) {
  ZandiroProcessor processor;
  plugin_test::FakePlayHead head;
  processor.setPlayHead(&head);
  processor.prepareToPlay(48000, 256);
  Store& store = processor.workbench().store();
  store.setProgression({makeChord({}), makeChord({}), makeChord({}), makeChord({})});
  const PlaybackController& playback = processor.workbench().playback();
  // Blocks in real time, as a host's audio thread hands them over, with the
  // message thread running in between.
  auto roll = [&](double seconds) {
    const auto start = std::chrono::steady_clock::now();
    for (int done = 0; done < seconds * 48000; done += 256) {
      hostBlock(processor, {});
      if (head.playing) head.ppq += 256 / 48000.0 * 2;
      const auto due = start + std::chrono::microseconds(std::llround(done / 0.048));
      runMessagesUntil([&] { return std::chrono::steady_clock::now() >= due; });
    }
  };
  roll(2.5);
  EXPECT_TRUE(runMessagesUntil([&] { return playback.playingIndex() == 1; }));
  EXPECT_TRUE(playback.isFollowingHost());
  head.playing = false;
  roll(0.1);
  EXPECT_TRUE(runMessagesUntil([&] { return !playback.playingIndex(); }));
  processor.setPlayHead(nullptr);
}

}  // namespace
}  // namespace zandiro
