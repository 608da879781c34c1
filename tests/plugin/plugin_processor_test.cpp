// The plugin's processor and editor in process, built from the plugin's own
// code: what a host cannot see from outside — the status line after a state
// it hands in, and the editor over the instance's workbench.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plugin/zandiro_editor.h"
#include "plugin/zandiro_processor.h"
#include "state/plugin_state.h"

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

}  // namespace
}  // namespace zandiro

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  juce::ScopedJuceInitialiser_GUI juce;
  return RUN_ALL_TESTS();
}
