#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

#include "engine/chord_notes.h"
#include "state/workbench_state.h"
#include "ui/kit/theme.h"
#include "ui/timeline/card_text.h"

namespace zandiro {

// Everything one card shows, read from the store and the playback state.
struct CardModel {
  int index = 0;
  Chord chord;
  CardText text;
  Key namedIn;  // the key, spelling and user voicings the text was written for
  Accidentals spelledWith = Accidentals::Sharp;
  UserVoicings namedWith;
  int beats = 4;  // shown length: the stored one, or the resize preview
  int width = 160;
  bool locked = false;
  bool lengthLocked = false;
  bool selected = false;
  bool severalSelected = false;  // more than one card is selected
  bool playing = false;
  double playingStep = 0;
  bool dimmed = false;         // another card is playing
  bool faded = false;          // dragged, or selected while a drag runs
  bool inResize = false;       // takes part in the resize being held
  bool midiTriggered = false;  // held from MIDI input
  bool first = false;
};

// Whether two models draw the same card.
bool sameLook(const CardModel& a, const CardModel& b);

// The facts about the whole row a card needs besides its own chord.
struct RowFacts {
  Key key;
  Accidentals accidentals = Accidentals::Sharp;
  std::optional<int> playingIndex;
  double playingStep = 0;
  bool dragRunning = false;
  std::optional<int> draggedIndex;
};

// Card models for every chord, with resize previews applied.
std::vector<CardModel> cardModels(const WorkbenchState& state, const RowFacts& facts,
                                  const std::vector<CardModel>* previous = nullptr);

// How a card is drawn at rest in one state; transitions ease between two of these.
struct CardStyle {
  juce::Colour fill;
  juce::Colour border;
  float ringAlpha = 0;  // the 2 px selection ring
  float opacity = 1;
  float saturation = 1;

  static CardStyle between(const CardStyle& from, const CardStyle& to, float progress);
};

inline constexpr float kDimmedOpacity = 0.45f;
inline constexpr float kDimmedSaturation = 0.5f;
inline constexpr float kFadedOpacity = 0.4f;
inline constexpr float kProgressFillStrength = 0.22f;
inline constexpr float kPlayheadOpacity = 0.7f;

CardStyle cardStyleFor(const CardModel& model, const Palette& palette, juce::Colour chordColour);

// A colour with its saturation scaled, for the cards dimmed while another plays.
juce::Colour withSaturation(juce::Colour colour, float saturation);

}  // namespace zandiro
