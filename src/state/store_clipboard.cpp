// The internal chord clipboard, and pasting from the system clipboard.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "state/clipboard_text.h"
#include "state/progression_edits.h"
#include "state/store.h"
#include "theory/chord_symbol.h"
#include "theory/chord_text_parser.h"
#include "theory/text_scan.h"

namespace zandiro {

namespace {

// Trimmed, with every run of white space as one space.
std::string collapsedWhiteSpace(std::string_view text) {
  // whiteSpaceLength returns 0 where no white space starts at `at`, otherwise how far it reaches;
  // trimming first means no space is ever added at either end.
  text = trimWhiteSpace(text);
  std::string collapsed;
  for (size_t at = 0; at < text.size();) {
    if (const size_t space = whiteSpaceLength(text, at); space > 0) {
      while (const size_t more = whiteSpaceLength(text, at)) at += more;
      collapsed += ' ';
    } else {
      collapsed += text[at++];
    }
  }
  return collapsed;
}

// The internal clipboard pasted over from `at`; copies appended past the end
// get fresh ids, so a second paste never repeats an id.
WorkbenchState pastedClipboard(WorkbenchState s, int at, const Progression& clipboard,
                               const IdSource& freshId) {
  pasteOver(s, at, clipboard, &freshId);
  s.lastAction = clipboard.size() == 1 ? "Pasted chord" : "Pasted " + chordCount(clipboard.size());
  return s;
}

// Without a clipboard service the callback still runs, at once and with nullopt, so callers treat
// no service and no text alike.
void readSystemClipboard(const std::shared_ptr<SystemClipboard>& clipboard,
                         SystemClipboard::ReadDone done) {
  if (!clipboard) {
    done(std::nullopt);
    return;
  }
  clipboard->readText(std::move(done));
}

// What a paste from the system clipboard noted when it started.
struct PasteStart {
  // Where the paste lands: the lowest selected index, or 0 with nothing selected.
  int index = 0;
  bool severalSelected = false;
  Progression clipboard;      // the internal one, empty for none
  std::string clipboardText;  // its symbols as they would have been copied
  // The key the text is parsed in, so a late answer reads the text in the key that held when the
  // paste began.
  Mode mood = Mode::Major;
  int keyRoot = 0;
};

}  // namespace

// Chords are copied in ascending index order, whatever order they were selected in; the
// progression itself is untouched, and the commit writes Values rather than Lists.
void Store::copySelected() {
  const std::vector<int> indices = selectedAscending(current);
  if (indices.empty()) return;
  WorkbenchState next = current;
  // Starts from an empty clipboard, so a copy replaces the previous contents rather than adding to
  // them.
  next.clipboard.emplace();
  for (int index : indices)
    next.clipboard->push_back(current.progression[static_cast<size_t>(index)]);
  next.lastAction = indices.size() == 1 ? "Copied chord" : "Copied " + chordCount(indices.size());
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

void Store::copyChord(int index) {
  if (!holdsChord(current, index)) return;
  WorkbenchState next = current;
  next.clipboard = Progression{current.progression[static_cast<size_t>(index)]};
  next.lastAction = "Copied chord";
  commit(std::move(next), {.writes = HistoryWrite::Values});
}

// Fills both clipboards: the internal one with the full chords, the system one with their symbols
// as chordSymbolsText renders them with the current accidentals, the same rendering
// pasteFromClipboard compares against. An empty progression still replaces the internal clipboard,
// leaving it empty.
void Store::copyProgression() {
  WorkbenchState next = current;
  next.clipboard = current.progression;
  next.lastAction = "Copied entire progression to clipboard";
  const std::string text = chordSymbolsText(current.progression, current.accidentals);
  commit(std::move(next), {.writes = HistoryWrite::Values});
  // A refusal changes nothing: the internal copy is already made.
  if (services.systemClipboard) services.systemClipboard->writeText(text, [](bool) {});
}

void Store::cutAt(int index) {
  if (!holdsChord(current, index)) return;
  WorkbenchState next = current;
  next.clipboard = Progression{current.progression[static_cast<size_t>(index)]};
  removeChords(next, {index});
  next.lastAction = "Cut chord";
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

void Store::cutSelected() {
  // Only the indices removableSelection returns are cut, and those same indices fill the
  // clipboard.
  std::vector<int> doomed = removableSelection(current);
  if (doomed.empty()) return;
  WorkbenchState next = current;
  removeChords(next, doomed);
  // Sorting after removal works because the clipboard reads from `current`, which removeChords did
  // not touch; sorted indices put the clipboard in progression order.
  std::ranges::sort(doomed);
  next.clipboard.emplace();
  for (int index : doomed)
    next.clipboard->push_back(current.progression[static_cast<size_t>(index)]);
  next.lastAction = doomed.size() == 1 ? "Cut chord" : "Cut " + chordCount(doomed.size());
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

void Store::pasteSelected(int at) {
  if (!current.clipboard || current.clipboard->empty()) return;
  const IdSource freshId = [this] { return newId(); };
  commit(pastedClipboard(current, at, *current.clipboard, freshId),
         {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

// Overwrites one chord with the first clipboard chord and ignores the rest; the target keeps its
// id and length, so timings do not move and the commit asks for no loop following.
void Store::pasteChord(int index) {
  if (!current.clipboard || current.clipboard->empty() || !holdsChord(current, index)) return;
  const Chord& existing = current.progression[static_cast<size_t>(index)];
  Chord pasted = current.clipboard->front();
  pasted.id = existing.id;
  pasted.durationBeats = existing.durationBeats;
  WorkbenchState next = current;
  next.progression[static_cast<size_t>(index)] = std::move(pasted);
  next.lastAction = "Pasted chord";
  commit(std::move(next), {.writes = HistoryWrite::Lists, .autoLockKey = true});
}

// Overwrites from `at` with chords already built, such as parsed text; unlike pastedClipboard it
// passes no id source to pasteOver.
void Store::pasteProgression(int at, Progression chords) {
  if (chords.empty()) return;
  WorkbenchState next = current;
  pasteOver(next, at, chords, nullptr);
  next.lastAction = "Pasted " + std::to_string(chords.size()) + " chord(s)";
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

void Store::pasteSplice(int after, Progression chords) {
  if (chords.empty()) return;
  std::vector<ChordEntry> entries = entriesOf(current);
  // Inserts after entry `after`, clamped into range: with 4 entries, after 1 gives position 2,
  // after -1 puts the chords first and after 10 appends at 4.
  const int position = std::clamp(after + 1, 0, static_cast<int>(entries.size()));
  const int count = static_cast<int>(chords.size());
  std::vector<ChordEntry> inserted;
  for (Chord& chord : chords) {
    // Every inserted chord gets an id from newId, replacing the one it came with.
    chord.id = newId();
    inserted.push_back({std::move(chord)});
  }
  entries.insert(entries.begin() + position, inserted.begin(), inserted.end());

  WorkbenchState next = current;
  setEntries(next, std::move(entries));
  selectRun(next, position, count);
  next.lastSingleSelected = position;
  next.lastAction = "Spliced " + chordCount(inserted.size());
  commit(std::move(next), {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
}

void Store::pasteFromClipboard() {
  PasteStart start;
  // Everything the answer needs is noted now, because the system clipboard may answer after the
  // state has changed.
  if (!current.selected.empty()) start.index = std::ranges::min(current.selected);
  start.severalSelected = current.selected.size() > 1;
  start.clipboard = current.clipboard.value_or(Progression{});
  // Rendered exactly as copyProgression renders text for the system clipboard, so text this
  // program wrote can be recognised later.
  start.clipboardText = chordSymbolsText(start.clipboard, current.accidentals);
  start.mood = current.mood;
  start.keyRoot = current.anchor;

  // The observer list lives exactly as long as the store: an answer that
  // comes after the store is gone finds it expired and is dropped.
  const std::weak_ptr<Subscription::Observers> alive = observers;
  readSystemClipboard(services.systemClipboard, [this, alive, start = std::move(start)](
                                                    std::optional<std::string> text) {
    if (alive.expired()) return;
    // pasteSelected, with the internal clipboard as it was when the paste began.
    const auto pasteInternal = [this, &start] {
      const IdSource freshId = [this] { return newId(); };
      commit(pastedClipboard(current, start.index, start.clipboard, freshId),
             {.writes = HistoryWrite::Lists, .followLoop = true, .autoLockKey = true});
    };
    // No text, or text that yields no chords, falls back to the noted internal clipboard; with
    // that empty too, nothing happens.
    const Progression parsed =
        text ? parseChordText(*text, start.mood, start.keyRoot) : Progression{};
    if (parsed.empty()) {
      if (!start.clipboard.empty()) pasteInternal();
      return;
    }
    // Text the program copied itself stands for the whole records behind it.
    if (!start.clipboard.empty() &&
        collapsedWhiteSpace(*text) == collapsedWhiteSpace(start.clipboardText)) {
      // White space is folded on both sides before comparing, so text that differs only in spacing
      // from what was copied still counts as the program's own.
      pasteInternal();
    } else if (start.severalSelected || parsed.size() > 1) {
      pasteProgression(start.index, parsed);
    } else if (holdsChord(current, start.index)) {
      const Chord& existing = current.progression[static_cast<size_t>(start.index)];
      Chord chord = parsed.front();
      chord.id = existing.id;
      chord.durationBeats = existing.durationBeats;
      updateAt(start.index, std::move(chord), "Pasted chord");
    }
  });
}

void Store::pasteSpliceFromClipboard() {
  // Splices after the highest selected chord, or after chord 0 when none is selected, so a splice
  // with nothing selected lands second, not first.
  const int after = current.selected.empty() ? 0 : std::ranges::max(current.selected);
  const Progression noted = current.clipboard.value_or(Progression{});
  const Mode mood = current.mood;
  const int keyRoot = current.anchor;

  const std::weak_ptr<Subscription::Observers> alive = observers;
  readSystemClipboard(services.systemClipboard, [this, alive, after, noted, mood,
                                                 keyRoot](std::optional<std::string> text) {
    if (alive.expired()) return;
    Progression parsed = text ? parseChordText(*text, mood, keyRoot) : Progression{};
    // Parsed text wins; otherwise the internal clipboard noted at the start is used, and
    // pasteSplice ignores an empty result.
    pasteSplice(after, parsed.empty() ? noted : std::move(parsed));
  });
}

}  // namespace zandiro
