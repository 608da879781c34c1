/*
 * Draws and drives a loop marker. The two brackets are small right triangles, filled or outlined,
 * and the handle is a pill shown only on hover, while held, or while the loop moves. The mouse
 * handlers pass the target and the horizontal screen offset since the press to the callbacks,
 * which hold the loop logic. The marker itself keeps only its look and whether it is held.
 */
#include "ui/timeline/loop_brackets.h"

#include "ui/kit/theme_look_and_feel.h"
#include "ui/timeline/timeline_texts.h"

namespace zandiro {

namespace {

juce::String uiText(std::string_view view) {
  // The length is passed explicitly, since a string_view need not end in a null.
  return juce::String::fromUTF8(view.data(), static_cast<int>(view.size()));
}

}  // namespace

LoopMarker::LoopMarker(LoopTarget target, Callbacks callbacks)
    : kind(target), callbacks(std::move(callbacks)) {
  using namespace timeline_texts;
  setTooltip(uiText(target == LoopTarget::Start ? kLoopStartTooltip
                    : target == LoopTarget::End ? kLoopEndTooltip
                                                : kMoveLoopTooltip));
  setMouseCursor(target == LoopTarget::Whole ? juce::MouseCursor::DraggingHandCursor
                                             : juce::MouseCursor::LeftRightResizeCursor);
}

void LoopMarker::setHollow(bool hollow) {
  // Repaints only on a real change; setMoving does the same.
  if (outlined == hollow) return;
  outlined = hollow;
  repaint();
}

void LoopMarker::setMoving(bool moving) {
  if (isMoving == moving) return;
  isMoving = moving;
  repaint();
}

void LoopMarker::paint(juce::Graphics& g) {
  const Palette& palette = paletteOf(*this);
  const bool active = isMouseOver() || held;
  if (kind == LoopTarget::Whole) {
    // At rest the handle is fully transparent, and the return below skips drawing it.
    float alpha = active ? 0.6f : 0.0f;
    juce::Colour colour = palette.fgSoft;
    if (isMoving) {
      alpha = 1;
      colour = palette.controlActive;
    }
    if (alpha <= 0) return;
    g.setColour(colour.withMultipliedAlpha(alpha));
    g.fillRoundedRectangle(
        getLocalBounds().toFloat().withSizeKeepingCentre(kPillWidth, kPillHeight), 1.5f);
    return;
  }
  // A right-angled triangle with its corner at the top outer side; an outline
  // keeps inside the same 8 px.
  const float inset = outlined ? 0.75f : 0.0f;
  const auto box = getLocalBounds().toFloat().reduced(inset);
  // Each leg loses both insets; for example, an 8 px outlined bracket draws 6.5 px legs.
  const float s = kBracketSize - 2 * inset;
  const float cornerX = kind == LoopTarget::Start ? box.getX() : box.getRight();
  // The start bracket's top leg points right from its left edge, and the end bracket's points left
  // from its right edge.
  const float inward = kind == LoopTarget::Start ? s : -s;
  juce::Path triangle;
  triangle.addTriangle(cornerX, box.getY(), cornerX + inward, box.getY(), cornerX, box.getY() + s);
  g.setColour(palette.controlActive.colour().withMultipliedAlpha(active ? 1.0f : kRestOpacity));
  if (outlined)
    g.strokePath(triangle, juce::PathStrokeType(1.5f));
  else
    g.fillPath(triangle);
}

void LoopMarker::mouseDown(const juce::MouseEvent& event) {
  // A popup-menu press leaves held false, so the drag and release that follow are ignored.
  if (event.mods.isPopupMenu()) return;
  held = true;
  // Screen coordinates keep the offset independent of where the marker is placed while the drag
  // runs.
  startScreenX = static_cast<float>(event.getScreenPosition().x);
  if (callbacks.pressed) callbacks.pressed(kind);
  repaint();
}

void LoopMarker::mouseDrag(const juce::MouseEvent& event) {
  if (held && callbacks.moved) callbacks.moved(kind, event.getScreenPosition().x - startScreenX);
}

void LoopMarker::mouseUp(const juce::MouseEvent& event) {
  if (!held) return;
  held = false;
  // Like moves, the release reports the total offset from the press, not a step since the last
  // event.
  if (callbacks.released) callbacks.released(kind, event.getScreenPosition().x - startScreenX);
  repaint();
}

}  // namespace zandiro
