#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/user_voicings.h"
#include "model/chord.h"
#include "theory/music_types.h"
#include "theory/note_names.h"

namespace zandiro {

class Store;

// What the manual chord editor reads from the workbench besides the chord.
struct ChordEditorContext {
  Key key;                  // the effective key: chords are named in it
  Mode mood = Mode::Major;  // typed roman numerals are read in the stored key
  int anchor = 0;
  std::string voicing = "Close";  // the global voicing
  Accidentals accidentals = Accidentals::Sharp;
  UserVoicings userVoicings;  // what the voicing names may name
};

inline constexpr std::string_view kCustomSymbolText = "CUSTOM";
inline constexpr std::string_view kUnreadableSymbolText = "N/A";
inline constexpr std::string_view kEditedManuallyLabel = "Edited chord manually";

// The strip under the editor's fields that says what Save would write.
struct EditorStatus {
  enum class Kind { Nothing, Candidate, Invalid };
  Kind kind = Kind::Nothing;
  std::string mode;    // "CUSTOM MODE —" or "STANDARD MODE —"
  std::string symbol;  // the candidate's chord symbol
  bool exact = true;
  std::string guessedNotes;  // the candidate's notes, shown after a closest guess
};
inline constexpr std::string_view kCustomModeText = "CUSTOM MODE —";
inline constexpr std::string_view kStandardModeText = "STANDARD MODE —";
inline constexpr std::string_view kExactMatchText = "(EXACT MATCH)";
inline constexpr std::string_view kClosestGuessText = "— closest guess";
inline constexpr std::string_view kInvalidEntryText = "N/A / Invalid notes or symbol";

// The manual chord editor of one chord: its two texts, the chord Save would
// write (the candidate), and whether the typed notes are kept as they are
// (custom mode). Pure: the store changes only through save().
class ChordEditor {
 public:
  // Sets the editor from the chord, as when editing begins.
  void reset(const Chord& chord, const ChordEditorContext& context);

  // The symbol field: a chord symbol or a roman numeral.
  void typeSymbol(std::string_view text);
  // The notes field: a note list.
  void typeNotes(std::string_view text);
  // Flips custom mode; does nothing while it is unavailable.
  void toggleCustom();

  const std::string& symbolText() const { return symbol; }
  const std::string& notesText() const { return notes; }
  const std::optional<Chord>& candidate() const { return chosen; }
  bool isValid() const { return valid; }
  bool isExact() const { return exact; }
  bool isCustom() const { return custom; }
  bool canToggleCustom() const { return valid && chosen.has_value(); }
  bool canSave() const { return chosen.has_value(); }
  const Chord& chord() const { return edited; }

  // The notes the keyboard shows while editing: the typed notes in custom
  // mode, else the notes the chord will sound once saved.
  std::vector<int> editingNotes() const;
  EditorStatus status() const;

  // What Save does to the store.
  struct SaveResult {
    bool changes = false;                    // false: the editor just closes
    Chord chord;                             // the chord to write when it changes
    std::optional<Accidentals> accidentals;  // the spelling the typed symbol asks for
  };
  SaveResult saveResult() const;

 private:
  int defaultOctave() const;

  Chord edited;
  ChordEditorContext context;
  std::string symbol;
  std::string notes;
  std::optional<Chord> chosen;
  bool valid = true;
  bool exact = true;
  bool custom = false;
  // As reset left them: saving them unchanged writes nothing.
  std::string symbolAtReset;
  std::string notesAtReset;
  bool customAtReset = false;
};

// The spelling a typed chord symbol asks for: a note letter followed by "b"
// asks for flats, by "#" for sharps; none otherwise.
std::optional<Accidentals> accidentalsTypedIn(std::string_view symbolText);

// Save: writes the candidate into chord `index` as one undoable edit and
// switches the spelling when the typed symbol asks for it, unless nothing
// changed; then closes the editor.
void saveChordEditor(Store& store, int index, const ChordEditor& editor);

}  // namespace zandiro
