#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace zandiro {

// Floating layers, lowest first. Tooltips never catch the pointer; the boot
// screen covers everything while it is shown.
enum class FloatingLayer { Menus, SelectionRectangle, Drawer, Tooltips, Boot };

// Puts `floating` on the top-level component of the window that holds
// `anyComponentInWindow`, above the window's ordinary content and in the
// stacking order of the layers; within a layer, the newest is on top.
void addToFloatingLayer(juce::Component& anyComponentInWindow, juce::Component& floating,
                        FloatingLayer layer);

// The layer a component was put in; nullopt for ordinary content.
std::optional<FloatingLayer> floatingLayerOf(const juce::Component& component);

// The press gate stands above every floating layer.
void markAsTopmostGate(juce::Component& gate);

}  // namespace zandiro
