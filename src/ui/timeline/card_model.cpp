/*
 * Turns the store state and row facts into one CardModel per chord, and maps a model to the
 * CardStyle that draws it. cardModels reuses earlier card text when the chord, key, spelling and
 * user voicings all match. Cards taking part in a held resize get their width and beats from the
 * resize preview. sameLook lets callers skip redrawing unchanged cards, and between eases one
 * style into another during transitions.
 */
#include "ui/timeline/card_model.h"

#include <algorithm>

#include "ui/timeline/resize_rules.h"
#include "ui/timeline/timeline_geometry.h"

namespace zandiro {

namespace {

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool flagAt(const std::vector<bool>& flags, size_t index) {
  // Indices past the end read as false, so flag vectors shorter than the progression leave the
  // remaining cards unflagged.
  return index < flags.size() && flags[index];
}

}  // namespace

std::vector<CardModel> cardModels(const WorkbenchState& state, const RowFacts& facts,
                                  const std::vector<CardModel>* previous) {
  const std::vector<int> lengths = shownLengths(state.progression);
  const ResizePreview preview =
      previewResize(lengths, state.selected, state.view.draggingResizeIndex,
                    state.view.draggingResizeSide, state.view.draggingResizeDeltaPx);
  std::vector<CardModel> models(state.progression.size());
  for (size_t i = 0; i < models.size(); ++i) {
    CardModel& m = models[i];
    const int index = static_cast<int>(i);
    m.index = index;
    m.chord = state.progression[i];
    // Naming a chord from its notes is the costly part; reuse it while nothing it reads changed.
    const CardModel* before = previous && i < previous->size() ? &(*previous)[i] : nullptr;
    // Text is reused only when the chord and all three naming inputs match the previous model at
    // the same index. Those inputs are recorded below, so the next call can compare against them.
    if (before && sameChord(before->chord, m.chord) && before->namedIn == facts.key &&
        before->spelledWith == facts.accidentals && before->namedWith == state.userVoicings)
      m.text = before->text;
    else
      m.text = describeCard(m.chord, facts.key, facts.accidentals, state.userVoicings);
    m.namedIn = facts.key;
    m.spelledWith = facts.accidentals;
    m.namedWith = state.userVoicings;
    // The preview holds widths only for cards in the held resize, keyed by index.
    const auto previewed = preview.widths.find(index);
    m.inResize = previewed != preview.widths.end();
    m.width = m.inResize ? previewed->second : cardWidthFor(lengths[i]);
    // Beats derived from a preview width are clamped to kMinCardBeats..kMaxCardBeats, so dragging
    // past a limit still shows a valid length.
    m.beats =
        m.inResize ? std::clamp(beatsForWidth(m.width), kMinCardBeats, kMaxCardBeats) : lengths[i];
    m.locked = flagAt(state.locked, i);
    m.lengthLocked = flagAt(state.lengthLocked, i);
    m.selected = contains(state.selected, index);
    m.severalSelected = state.selected.size() > 1;
    m.playing = facts.playingIndex == index;
    // Non-playing cards report step 0, so their step never differs between models.
    m.playingStep = m.playing ? facts.playingStep : 0;
    // Every card except the playing one is dimmed, and only while some card plays.
    m.dimmed = facts.playingIndex.has_value() && !m.playing;
    // During a drag, the dragged card and all selected cards are faded.
    m.faded = facts.draggedIndex == index || (facts.dragRunning && m.selected);
    m.midiTriggered = contains(state.midiTriggered, index);
    m.first = i == 0;
  }
  return models;
}

bool sameLook(const CardModel& a, const CardModel& b) {
  // namedIn, spelledWith and namedWith are left out on purpose: they change what the text was
  // written for, not what is drawn.
  return a.index == b.index && sameChord(a.chord, b.chord) && a.text.name == b.text.name &&
         a.text.numeral == b.text.numeral && a.text.function == b.text.function &&
         a.text.approximate == b.text.approximate && a.beats == b.beats && a.width == b.width &&
         a.locked == b.locked && a.lengthLocked == b.lengthLocked && a.selected == b.selected &&
         a.severalSelected == b.severalSelected && a.playing == b.playing &&
         a.playingStep == b.playingStep && a.dimmed == b.dimmed && a.faded == b.faded &&
         a.inResize == b.inResize && a.midiTriggered == b.midiTriggered && a.first == b.first;
}

CardStyle CardStyle::between(const CardStyle& from, const CardStyle& to, float progress) {
  // progress is clamped first. For example, opacity going from 1 to 0.45 at progress 0.5 gives
  // 0.725.
  const float t = std::clamp(progress, 0.0f, 1.0f);
  return {from.fill.interpolatedWith(to.fill, t), from.border.interpolatedWith(to.border, t),
          from.ringAlpha + (to.ringAlpha - from.ringAlpha) * t,
          from.opacity + (to.opacity - from.opacity) * t,
          from.saturation + (to.saturation - from.saturation) * t};
}

CardStyle cardStyleFor(const CardModel& model, const Palette& palette, juce::Colour chordColour) {
  CardStyle style;
  // Playing outranks selected, so a selected card that is playing shows no ring (ringAlpha stays
  // 0).
  if (model.playing) {
    style.fill = palette.card.colour().interpolatedWith(chordColour, palette.activeFillStrength);
    style.border = palette.ink;
  } else if (model.selected) {
    style.fill = palette.bg2;
    style.border = palette.selectionRing;
    style.ringAlpha = 1;
  } else {
    style.fill = palette.card;
    style.border = palette.ink;
  }
  if (model.dimmed) {
    style.opacity = kDimmedOpacity;
    style.saturation = kDimmedSaturation;
  }
  // Fading overrides a dimmed opacity (0.4 instead of 0.45) but keeps the dimmed saturation of
  // 0.5.
  if (model.faded) style.opacity = kFadedOpacity;
  return style;
}

juce::Colour withSaturation(juce::Colour colour, float saturation) {
  // Factors of 1 or more return the colour unchanged; a factor of 0.5 halves its saturation.
  if (saturation >= 1) return colour;
  return colour.withSaturation(colour.getSaturation() * saturation);
}

}  // namespace zandiro
