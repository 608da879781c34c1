/*
 * Tests KeyboardBridge, built from keyboardServicesOf(workbench). press() returns whether it
 * consumed a key, and release() ends an audition started by a held key. The fixture runs a
 * Workbench on an in-memory store and MIDI backend, and compares chord IDs to detect regeneration
 * and undo. KeyTranslation is tested separately for how keyEventOf splits a press into key,
 * letter, character and modifiers.
 */
#include "host/keyboard_bridge.h"

#include <gtest/gtest.h>

#include "host/key_translation.h"
#include "host/workbench.h"
#include "midi/memory_midi_backend.h"
#include "state/memory_key_value_store.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

class KeyboardBridgeTest : public ui_test::GuiTest {
 protected:
  MemoryKeyValueStore storage;
  Workbench workbench{storage, nullptr, {.midiBackend = std::make_shared<MemoryMidiBackend>()}};
  KeyboardBridge bridge{keyboardServicesOf(workbench)};
  const KeyContext window{};

  std::vector<std::string> chordIds() {
    std::vector<std::string> ids;
    for (const auto& chord : workbench.store().state().progression) ids.push_back(chord.id);
    return ids;
  }

  static juce::KeyPress key(int code, juce::ModifierKeys mods = {}, juce::juce_wchar typed = 0) {
    return juce::KeyPress(code, mods, typed);
  }
};

TEST_F(KeyboardBridgeTest, ModEnterRegeneratesAndModZUndoesIt) {
  const auto before = chordIds();
  // Command+Enter regenerates, so the chord IDs change. Command+Z then restores exactly the
  // earlier IDs.
  ASSERT_TRUE(
      bridge.press(key(juce::KeyPress::returnKey, juce::ModifierKeys::commandModifier), window));
  bridge.release(juce::KeyPress::returnKey);
  EXPECT_NE(chordIds(), before);

  ASSERT_TRUE(bridge.press(key('Z', juce::ModifierKeys::commandModifier), window));
  EXPECT_EQ(chordIds(), before);
}

TEST_F(KeyboardBridgeTest, HeldKeyRepeatsUntilReleasedAndTheReleaseEndsTheAudition) {
  ASSERT_TRUE(bridge.press(key('P', {}, 'p'), window));
  EXPECT_TRUE(bridge.handler().isAuditioning());
  // The same key again before its release is the platform's auto-repeat.
  bridge.press(key('P', {}, 'p'), window);
  EXPECT_TRUE(bridge.handler().isAuditioning());
  bridge.release('P');
  EXPECT_FALSE(bridge.handler().isAuditioning());
}

TEST_F(KeyboardBridgeTest, EscapeGoesToAnOpenPopoverFirst) {
  std::optional<DismissReason> reason;
  DismissalEntry menu;
  menu.id = "menu";
  menu.onDismiss = [&](DismissReason why) { reason = why; };
  menu.priority = 1;
  // Escape is consumed and reaches the registered entry's onDismiss with reason Escape.
  auto entry = workbench.dismissals().add(std::move(menu));
  EXPECT_TRUE(bridge.press(key(juce::KeyPress::escapeKey), window));
  EXPECT_EQ(reason, DismissReason::Escape);
}

TEST_F(KeyboardBridgeTest, TypingInATextFieldIsLeftToTheField) {
  juce::Component panel;
  juce::TextEditor field;
  juce::TextButton button;
  panel.addAndMakeVisible(field);
  panel.addAndMakeVisible(button);
  EXPECT_EQ(focusedElementOf(&field), FocusedElement::InputControl);
  EXPECT_EQ(focusedElementOf(&button), FocusedElement::ActivatableControl);
  EXPECT_EQ(focusedElementOf(&panel), FocusedElement::Other);

  // Two chords are selected so Backspace would have something to act on. With an input control
  // focused, press() returns false and the progression is unchanged.
  workbench.store().select(std::vector<int>{0, 1});
  const auto before = chordIds();
  const KeyContext typing{.focused = FocusedElement::InputControl};
  EXPECT_FALSE(bridge.press(key(juce::KeyPress::backspaceKey), typing));
  EXPECT_EQ(chordIds(), before);
}

// letter comes from the key code in lower case, while character is what was typed. For example,
// shift+/ gives '?' as the character.
TEST(KeyTranslation, LettersCarryTheirKeyWhateverTheyType) {
  const KeyEvent shifted = keyEventOf(juce::KeyPress('T', juce::ModifierKeys::shiftModifier, 'T'));
  EXPECT_EQ(shifted.letter, 't');
  EXPECT_EQ(shifted.character, U'T');
  EXPECT_TRUE(shifted.modifiers.shift);

  const KeyEvent control = keyEventOf(juce::KeyPress('Z', juce::ModifierKeys::ctrlModifier, 0));
  EXPECT_EQ(control.letter, 'z');
  EXPECT_TRUE(control.modifiers.mod());

  const KeyEvent question = keyEventOf(juce::KeyPress('/', juce::ModifierKeys::shiftModifier, '?'));
  EXPECT_EQ(question.character, U'?');
  EXPECT_EQ(keyEventOf(juce::KeyPress(juce::KeyPress::F1Key)).key, KeyName::F1);
}

}  // namespace
}  // namespace zandiro
