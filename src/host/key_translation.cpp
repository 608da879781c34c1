/*
 * Turns JUCE key presses into the key map's KeyEvent and classifies the focused component for the
 * key map's guards. keyEventOf fills in the named key, the typed character, the letter on the key
 * and the modifiers. focusedElementOf walks from the focused component up through its parents.
 */
#include "host/key_translation.h"

namespace zandiro {

namespace {

// Keys not listed here, Escape and Tab among them, give None.
KeyName keyNameOf(int keyCode) {
  using K = juce::KeyPress;
  if (keyCode == K::spaceKey) return KeyName::Space;
  if (keyCode == K::returnKey) return KeyName::Enter;
  if (keyCode == K::upKey) return KeyName::Up;
  if (keyCode == K::downKey) return KeyName::Down;
  if (keyCode == K::leftKey) return KeyName::Left;
  if (keyCode == K::rightKey) return KeyName::Right;
  if (keyCode == K::backspaceKey) return KeyName::Backspace;
  if (keyCode == K::deleteKey) return KeyName::Delete;
  if (keyCode == K::F1Key) return KeyName::F1;
  return KeyName::None;
}

}  // namespace

KeyEvent keyEventOf(const juce::KeyPress& press, bool isAutoRepeat) {
  const auto modifiers = press.getModifiers();
  const int code = press.getKeyCode();
  KeyEvent event;
  event.key = keyNameOf(code);
  event.character = static_cast<char32_t>(press.getTextCharacter());
  // Letter keys report their upper-case letter whatever the layout types with Alt.
  if (code >= 'A' && code <= 'Z') event.letter = static_cast<char>(code - 'A' + 'a');
  if (code >= 'a' && code <= 'z') event.letter = static_cast<char>(code);
  // Used only for printable ASCII that typed nothing and is not a named key. For example,
  // Control+A with code 'A' and no character gets 'a', or 'A' with Shift held; Space is named, so
  // it never comes here.
  if (event.character == 0 && code >= 0x20 && code < 0x7f && event.key == KeyName::None) {
    // Some platforms type nothing while Control is held: the key's own character.
    char32_t typed = static_cast<char32_t>(code);
    if (event.letter != 0) typed = modifiers.isShiftDown() ? code : event.letter;
    event.character = typed;
  }
  // Off the Mac, Command counts only when Control is not also down, so the two never both report.
  // On the Mac, Command is taken as reported.
  event.modifiers = KeyModifiers{
      .shift = modifiers.isShiftDown(),
      .alt = modifiers.isAltDown(),
      .control = modifiers.isCtrlDown(),
      .command = modifiers.isCommandDown() && !modifiers.isCtrlDown(),
  };
#if JUCE_MAC
  event.modifiers.command = modifiers.isCommandDown();
#endif
  event.isAutoRepeat = isAutoRepeat;
  return event;
}

FocusedElement focusedElementOf(const juce::Component* focused) {
  // The first component up the chain that matches decides the result, and a null focus gives
  // Other. A button inside a text field reports ActivatableControl, because the button is checked
  // first.
  for (auto* c = focused; c != nullptr; c = c->getParentComponent()) {
    if (dynamic_cast<const juce::TextEditor*>(c) != nullptr ||
        dynamic_cast<const juce::Slider*>(c) != nullptr ||
        dynamic_cast<const juce::ComboBox*>(c) != nullptr ||
        dynamic_cast<const juce::ListBox*>(c) != nullptr)
      return FocusedElement::InputControl;
    if (dynamic_cast<const juce::Button*>(c) != nullptr) return FocusedElement::ActivatableControl;
  }
  return FocusedElement::Other;
}

}  // namespace zandiro
