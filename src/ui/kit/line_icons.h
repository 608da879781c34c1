#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zandiro {

// The interface's line icons, drawn on a 24-unit grid with round caps and joins.
enum class LineIcon {
  Undo,
  Redo,
  Sun,
  Moon,
  Play,
  Stop,
  ChevronDown,
  ChevronLeft,
  ChevronRight,
  ChevronUp,
  Lock,
  Unlock,
  Plus,
  Minus,
  Close,
  More,  // three dots
  Midi,
  Metronome,
  Speaker,
  SpeakerMuted,
  Loop,
  Arpeggio,
  Dice,
  Keyboard,
  Type,
  Check,
  Copy,
  Cut,
  Paste,
  Trash,
  Duplicate,
  Split,
  Join,
  Rest,
  Grip,
  Phone,
  Settings,
  TriangleDown,  // the solid "▼" of a split toggle's panel button
  FileImport,    // a page with an arrow into it
  Download,      // an arrow down onto a tray
  Link,          // two chain links
  ResetArrow,    // a counter-clockwise circular arrow
  Help,          // a question mark in a circle
  Globe,         // a globe with a meridian and the equator
  Chat,          // a speech bubble: the community chat
};

inline constexpr float kLineIconGrid = 24;
inline constexpr float kDefaultIconSize = 13;

// The icon's centre line on the 24-unit grid, before stroking.
juce::Path lineIconPath(LineIcon icon);

// Solid glyphs (play, stop, the dots, the triangle) are filled as well as stroked.
bool lineIconIsSolid(LineIcon icon);

// Every icon looks equally heavy at any size: the stroke is 2.5 grid units
// at 13 px and scales inversely with the size.
float iconStrokeWidth(float sizePx);

// Draws the icon `sizePx` square, centred in `area`.
void drawLineIcon(juce::Graphics& g, LineIcon icon, juce::Rectangle<float> area, float sizePx,
                  juce::Colour colour);

}  // namespace zandiro
