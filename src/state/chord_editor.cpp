/*
 * Holds one chord's edit in progress: the typed symbol, the typed note list, the candidate chord
 * they name, and flags for validity, exactness and a custom voicing. reset seeds everything from a
 * chord and snapshots the texts. typeSymbol and typeNotes each parse one text and rewrite the
 * other side from the result. saveResult compares the current texts with the snapshot and builds
 * the chord to write, and saveChordEditor applies it to the store and ends editing.
 */
#include "state/chord_editor.h"

#include <algorithm>
#include <set>

#include "engine/identify.h"
#include "model/pitch.h"
#include "state/inspector_analysis.h"
#include "state/store.h"
#include "theory/chord_symbol.h"
#include "theory/chord_text_parser.h"
#include "theory/note_list.h"
#include "theory/text_scan.h"

namespace zandiro {

namespace {

std::set<int> pitchClassesOf(const std::vector<int>& notes) {
  std::set<int> classes;
  for (int note : notes) classes.insert(pitchClass(note));
  return classes;
}

// Compares actual notes, octaves included, regardless of order, whereas pitchClassesOf ignores
// octaves and duplicates.
std::vector<int> sorted(std::vector<int> notes) {
  std::sort(notes.begin(), notes.end());
  return notes;
}

// The chord as the global voicing plays it, with nothing edited by hand.
Chord voicedPlainly(Chord chord, const std::string& voicing) {
  chord.voicing = voicing;
  chord.customNotes.reset();
  chord.addedIntervals.reset();
  chord.stretch.reset();
  chord.isCustomVoicing = false;
  return chord;
}

std::string trimmed(std::string_view text) { return std::string(trimWhiteSpace(text)); }

}  // namespace

void ChordEditor::reset(const Chord& chord, const ChordEditorContext& editorContext) {
  edited = chord;
  context = editorContext;
  // What the chord actually sounds, hand edits and user voicings included, is what gets
  // identified.
  const std::vector<int> sounding = notesOf(chord, context.userVoicings);
  const std::optional<Chord> named =
      identifyChord(sounding, context.key, nullptr, context.userVoicings);
  const bool modified = isModifiedChord(chord);

  // When isModifiedChord holds and the sounding notes name a chord, the candidate is that named
  // chord; otherwise it is the chord itself.
  chosen = modified && named ? *named : chord;
  notes = formatNotes(chord, context.accidentals);
  // Exact when nothing is named, or when the named chord covers the same pitch classes as what
  // sounds.
  exact =
      !named || pitchClassesOf(sounding) == pitchClassesOf(notesOf(*named, context.userVoicings));
  valid = true;
  // Custom when the sounding notes differ, note for note, from the named chord voiced plainly in
  // the global voicing.
  custom = modified && named &&
           sorted(sounding) !=
               sorted(notesOf(voicedPlainly(*named, context.voicing), context.userVoicings));
  symbol = custom ? std::string(kCustomSymbolText) : chordSymbol(*chosen, context.accidentals);

  // Snapshots that saveResult compares against to decide whether anything changed.
  symbolAtReset = symbol;
  notesAtReset = notes;
  customAtReset = custom;
}

int ChordEditor::defaultOctave() const { return edited.octave; }

void ChordEditor::typeSymbol(std::string_view text) {
  symbol = std::string(text);
  custom = false;
  std::optional<Chord> parsed = parseSingleChord(text, context.mood, context.anchor);
  // An unparsable symbol clears the candidate but keeps the notes text as it was.
  if (!parsed) {
    chosen.reset();
    valid = false;
    return;
  }
  // Voiced as Save will write it, so the keyboard shows what will sound.
  parsed->voicing = context.voicing;
  chosen = std::move(parsed);
  notes = formatNotes(*chosen, context.accidentals);
  exact = true;
  valid = true;
}

void ChordEditor::typeNotes(std::string_view text) {
  notes = std::string(text);
  // The edited chord's octave is passed as the default for the note list.
  const std::optional<std::vector<int>> typed = parseNoteList(text, defaultOctave());
  if (!typed) {
    chosen.reset();
    valid = false;
    symbol = std::string(kUnreadableSymbolText);
    return;
  }
  valid = true;
  const std::optional<Chord> named =
      identifyChord(*typed, context.key, nullptr, context.userVoicings);
  // Readable notes that name no chord leave the editor valid with no candidate, so status reports
  // neither Invalid nor Candidate.
  if (!named) {
    chosen.reset();
    return;
  }
  chosen = *named;
  exact = pitchClassesOf(*typed) == pitchClassesOf(notesOf(*named, context.userVoicings));
  custom = sorted(*typed) !=
           sorted(notesOf(voicedPlainly(*named, context.voicing), context.userVoicings));
  symbol = custom ? std::string(kCustomSymbolText) : chordSymbol(*named, context.accidentals);
}

void ChordEditor::toggleCustom() {
  if (!canToggleCustom()) return;
  custom = !custom;
  symbol = custom ? std::string(kCustomSymbolText) : chordSymbol(*chosen, context.accidentals);
}

std::vector<int> ChordEditor::editingNotes() const {
  // In custom mode the typed notes are used as they stand, or nothing when they do not parse.
  if (custom) return parseNoteList(notes, defaultOctave()).value_or(std::vector<int>{});
  if (!valid || !chosen) return {};
  // What will sound after Save: the candidate as it will be written, voiced in
  // the global voicing, or the chord itself when Save leaves it alone.
  const SaveResult result = saveResult();
  // When Save changes nothing, the chord's own notes are what will keep sounding.
  return notesOf(result.changes ? result.chord : edited, context.userVoicings);
}

EditorStatus ChordEditor::status() const {
  EditorStatus status;
  if (!valid) {
    status.kind = EditorStatus::Kind::Invalid;
    return status;
  }
  if (!chosen) return status;
  status.kind = EditorStatus::Kind::Candidate;
  status.mode = std::string(custom ? kCustomModeText : kStandardModeText);
  status.symbol = chordSymbol(*chosen, context.accidentals);
  status.exact = exact;
  // Guessed notes are reported only when the candidate's pitch classes differ from the typed ones.
  if (!exact) status.guessedNotes = formatNotes(*chosen, context.accidentals);
  return status;
}

ChordEditor::SaveResult ChordEditor::saveResult() const {
  SaveResult result;
  if (!chosen) return result;
  // Texts as they were when editing began: nothing to write, not even an undo step.
  if (trimmed(symbol) == trimmed(symbolAtReset) && trimmed(notes) == trimmed(notesAtReset) &&
      custom == customAtReset)
    return result;

  // Starting from the edited chord keeps every field not overwritten below.
  Chord written = edited;
  written.root = chosen->root;
  written.type = chosen->type;
  written.inversion = chosen->inversion;
  written.octave = chosen->octave;
  written.voicing = context.voicing;
  written.customNotes.reset();
  // Custom notes are read at the candidate's octave; if they do not parse, the chord is written in
  // the plain voicing.
  if (custom)
    if (std::optional<std::vector<int>> typed = parseNoteList(notes, chosen->octave))
      written.customNotes = std::move(*typed);
  written.isCustomVoicing = false;
  written.stretch.reset();
  written.addedIntervals.reset();

  result.accidentals = accidentalsTypedIn(trimmed(symbol));
  // A spelling is reported only when it differs from the current one: typing "Bb" while flats are
  // already in use reports none.
  if (result.accidentals == context.accidentals) result.accidentals.reset();
  // A change of spelling alone still counts as a change.
  result.changes = !sameChord(written, edited) || result.accidentals.has_value();
  result.chord = std::move(written);
  return result;
}

std::optional<Accidentals> accidentalsTypedIn(std::string_view symbolText) {
  symbolText = trimWhiteSpace(symbolText);
  if (symbolText.size() < 2) return std::nullopt;
  // OR-ing with 0x20 lower-cases an ASCII letter, so 'E' and 'e' both pass; "Eb" and "EB" read as
  // flat, "Bm" reads as no spelling, and a one-character symbol such as "B" is too short to carry
  // one.
  const char letter = static_cast<char>(symbolText[0] | 0x20);  // lower case
  if (letter < 'a' || letter > 'g') return std::nullopt;
  if ((symbolText[1] | 0x20) == 'b') return Accidentals::Flat;
  if (symbolText[1] == '#') return Accidentals::Sharp;
  return std::nullopt;
}

void saveChordEditor(Store& store, int index, const ChordEditor& editor) {
  const ChordEditor::SaveResult result = editor.saveResult();
  if (result.changes) {
    // The chord is rewritten only when it differs, so a spelling-only change sets the accidentals
    // without updating the chord.
    if (!sameChord(result.chord, editor.chord()))
      store.updateAt(index, result.chord, std::string(kEditedManuallyLabel));
    if (result.accidentals) store.setAccidentals(*result.accidentals);
  }
  // Editing ends whether or not anything was written.
  store.setIsEditing(false);
}

}  // namespace zandiro
