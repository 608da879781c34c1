#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "state/key_map.h"

namespace zandiro {

// The key map's view of a JUCE key press: the named key, the character it
// types, the letter on the key and the modifiers.
KeyEvent keyEventOf(const juce::KeyPress& press, bool isAutoRepeat = false);

// What the key map's guards need to know of the focused component: a text
// field, slider or list takes typing; a button takes Space and Enter.
FocusedElement focusedElementOf(const juce::Component* focused);

}  // namespace zandiro
