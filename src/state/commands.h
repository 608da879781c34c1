#pragma once

#include <memory>
#include <optional>
#include <string>

#include "state/session.h"
#include "state/store.h"
#include "state/system_clipboard.h"

namespace zandiro {

// The level the master volume drops to while muted.
inline constexpr double kMutedLevelDb = -60;

// What the commands reach outside the store.
struct CommandServices {
  MasterVolume setMasterVolume;  // none: the level is only stored
  // None: clipboard writes count as refused.
  std::shared_ptr<SystemClipboard> systemClipboard;
};

// Named commands shared by the keyboard, the menu and the controls: store
// actions combined with a status message and, for muting, the audio output.
// "Status" is the store's transient override, which stays until the next
// change of a history field.
class Commands {
 public:
  Commands(Store& store, CommandServices services);
  Commands(const Commands&) = delete;
  Commands& operator=(const Commands&) = delete;

  void setStatus(std::string text);
  void setStatusOverride(std::optional<std::string> text);

  void selectAll();
  void toggleMute();
  void toggleMetronome();
  void toggleMidiInputArmed();

  void toggleSelectedLocks();
  void toggleAllLocks(bool locked);
  void toggleSelectedLengthLocks();
  // Loops the selected chords; the same selection again turns the loop off.
  void toggleLoopSelection();

  // The roman numerals of every chord, " - " between them, relative to the
  // key root. The status comes only once the clipboard took the text.
  void copyRomanNumerals();
  // The same for the primary chord alone.
  void copyPrimaryRomanNumeral();
  // The store's copy and cut of the selection, with the chord symbols on the
  // system clipboard as well; a refused write goes unremarked.
  void copySelectionToClipboard();
  void cutSelectionToClipboard();
  // Puts the text on the system clipboard; a refused write goes unremarked.
  void writeText(std::string text) { writeToClipboard(std::move(text), std::nullopt); }

 private:
  // Writes `text` and, once written, shows `status`.
  void writeToClipboard(std::string text, std::optional<std::string> status);

  Store& store;
  CommandServices services;
  // Clipboard answers that arrive after the commands are gone are dropped.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace zandiro
