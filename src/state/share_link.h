#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/arpeggio.h"
#include "engine/chord_notes.h"
#include "state/store.h"
#include "theory/music_types.h"

namespace zandiro {

// The page address before "#" when the workbench has no web address of its own.
inline constexpr std::string_view kDefaultPageAddress = "https://zandiro.app/";
// The Share button refuses longer links: mail and chat programs cut them.
inline constexpr size_t kLongestShareLink = 8000;

// What a share link carries. A version 1 link carries only the first four.
struct SharedSession {
  Progression progression;
  Mode mood = Mode::Major;
  int anchor = 0;
  double bpm = 100;
  std::optional<std::vector<bool>> locks;  // one per chord
  std::optional<ArpMode> arpMode;
  std::optional<std::string> voicing;  // the global voicing
  // Links carry no preset names: they arrive as "USER 1", "USER 2", ...
  std::optional<std::vector<Store::VoicingPreset>> presets;
};

// The version 2 link of a session. Chords and the global voicing name
// presets by their position in `presets` (a workbench passes its
// state().userVoicings.presets(), oldest first).
std::string buildShareLink(const Progression& progression, Mode mood, int anchor, double bpm,
                           const std::vector<bool>& locked, ArpMode arpMode,
                           std::string_view voicing, std::span<const VoicingPreset> presets,
                           std::string_view pageAddress = kDefaultPageAddress);

// A link as read: the session, or why none came of it. `problem` is empty for
// text that simply is no link, and names the figure for a link that carries
// more than the workbench takes ("too many voicing presets: 60,000, at most 256").
struct ShareLinkReading {
  std::optional<SharedSession> session;
  std::string problem;
};

// Reads a link's fragment like decodeShareLink, counting what it carries
// before anything is built from it: over a limit of stored_value_limits.h the
// whole link is refused.
ShareLinkReading readShareLink(std::string_view fragment);
// The same for a pasted text, read from its first "#" on.
ShareLinkReading readPastedLink(std::string_view text);

// Reads a link's fragment, with or without its "#", in version 1 or 2. None
// for anything that is not a link, holds no chord that can be read or carries
// more than the limits allow. Links
// are never written with a key root outside 0-11 or a tempo outside 40-240;
// hand-made ones get the key root's pitch class and the nearest such tempo.
std::optional<SharedSession> decodeShareLink(std::string_view fragment);

// A link pasted as text: read from its first "#" on; none without one.
std::optional<SharedSession> decodePastedLink(std::string_view text);

// Replaces the working session with a shared one through the store's actions,
// each recorded in the undo history, and locks the key to the link's. A link
// preset whose name the store already has comes in under the next free
// "USER n" name, and the chords using it follow; the store's own one stays.
// A link without chords changes nothing.
void loadSharedSession(Store& store, const SharedSession& link);

}  // namespace zandiro
