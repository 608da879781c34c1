/*
 * Turns the taps, holds and audition presses on a card's parts into store changes, commands, sound
 * and MIDI. auditioningIndex records which card is sounding between auditionStarted and
 * auditionStopped. This lets stopAudition and the destructor stop the audio only while a chord is
 * still held.
 */
#include "ui/timeline/card_buttons.h"

#include <algorithm>

#include "audio/chord_audition.h"
#include "midi/midi_devices.h"
#include "state/commands.h"
#include "state/store.h"
#include "ui/frame/notifications.h"
#include "ui/timeline/card_click.h"
#include "ui/timeline/selection_rules.h"

namespace zandiro {

CardButtons::~CardButtons() { stopAudition(); }

void CardButtons::headerTapped(int index) {
  services.store.select(toggledSelection(services.store.state().selected, index));
}

void CardButtons::selectAll() { services.commands.selectAll(); }

// Selects the same way a single click with these modifiers would, then enters editing and closes
// any popover and open card menu.
void CardButtons::doubleClicked(int index, juce::ModifierKeys mods) {
  Store& store = services.store;
  selectByClick(store, index, mods);
  store.setIsEditing(true);
  store.setActivePopover(std::nullopt);
  store.setOpenCardMenuIndex(std::nullopt);
}

void CardButtons::lockTapped(int index) {
  const WorkbenchState& state = services.store.state();
  const bool inSelection =
      std::find(state.selected.begin(), state.selected.end(), index) != state.selected.end();
  // When the card is part of a selection of two or more, the lock toggles across the whole
  // selection. Otherwise only this card toggles.
  if (inSelection && state.selected.size() > 1)
    services.commands.toggleSelectedLocks();
  else
    services.store.toggleLocked(index);
}

void CardButtons::lockHeld(int index) {
  const auto& locked = services.store.state().locked;
  // An index outside the lock list counts as unlocked, so holding it locks every card. Holding a
  // locked card unlocks them all.
  const bool wasLocked = index >= 0 && static_cast<size_t>(index) < locked.size() &&
                         locked[static_cast<size_t>(index)];
  services.commands.toggleAllLocks(!wasLocked);
}

void CardButtons::auditionStarted(int index) {
  const WorkbenchState& state = services.store.state();
  // An out-of-range index is ignored and records no held audition.
  if (index < 0 || index >= static_cast<int>(state.progression.size())) return;
  const Chord& chord = state.progression[static_cast<size_t>(index)];
  auditioningIndex = index;
  services.audition.auditionNotes(notesOf(chord, state.userVoicings));
  if (state.midiOutPortId) {
    services.midiDevices.sendChordOn(*state.midiOutPortId, chord, state.midiOutChannel - 1,
                                     state.userVoicings);
    services.notifications.post(kMidiOutNotification);
  }
}

void CardButtons::auditionStopped(int index) {
  // The sound always stops. The MIDI note-off is sent only when the index is still in the
  // progression, and it uses that slot's current chord.
  auditioningIndex.reset();
  services.audition.stopAudition();
  const WorkbenchState& state = services.store.state();
  if (state.midiOutPortId && index >= 0 && index < static_cast<int>(state.progression.size())) {
    services.midiDevices.sendChordOff(*state.midiOutPortId,
                                      state.progression[static_cast<size_t>(index)],
                                      state.midiOutChannel - 1, state.userVoicings);
    services.notifications.post(kMidiOutNotification);
  }
}

void CardButtons::stopAudition() {
  if (auditioningIndex) services.audition.stopAudition();
  auditioningIndex.reset();
}

}  // namespace zandiro
