/*
 * Tests ChordEditor, which keeps a symbol field and a notes field, derives a candidate chord from
 * whichever was typed last, and reports validity, exactness and custom mode through its accessors
 * and status. Every test starts from reset with a chord and a context; the context's key reads
 * Roman numerals and its voicing shapes named candidates. saveChordEditor then writes the editor's
 * result into a Store at an index as a single undo step, closing the editing flag, and adds no
 * step when nothing changed.
 */
#include "state/chord_editor.h"

#include <gtest/gtest.h>

#include "engine/chord_notes.h"
#include "state/store.h"
#include "store_test_support.h"
#include "theory/chord_symbol.h"

namespace zandiro {
namespace {

using namespace store_test;

// The editor opened on C major (octave 4, close) in C major with the global
// voicing "Close".
class ChordEditorTest : public ::testing::Test {
 protected:
  // Tests that loop over cases call reset again so one case's typing does not carry into the next.
  ChordEditorTest() { editor.reset(cMajor, context); }

  Chord cMajor = chordOf("c", 0, "Major");
  ChordEditorContext context{.key = {0, Mode::Major},
                             .mood = Mode::Major,
                             .anchor = 0,
                             .voicing = "Close",
                             .accidentals = Accidentals::Sharp};
  ChordEditor editor;
};

TEST_F(ChordEditorTest, OpensOnThePlainChordInStandardMode) {
  EXPECT_EQ(editor.symbolText(), "C");
  // The octave-4 chord prints as C3 E3 G3 and edits as 48 52 55, so the notes text names MIDI 48
  // as C3 and 60 as C4.
  EXPECT_EQ(editor.notesText(), "C3 E3 G3");
  ASSERT_TRUE(editor.candidate().has_value());
  EXPECT_TRUE(editor.isValid());
  EXPECT_TRUE(editor.isExact());
  EXPECT_FALSE(editor.isCustom());
  EXPECT_EQ(editor.editingNotes(), (std::vector<int>{48, 52, 55}));
  const EditorStatus status = editor.status();
  EXPECT_EQ(status.kind, EditorStatus::Kind::Candidate);
  // The mode text carries its trailing dash; the status pins the exact string.
  EXPECT_EQ(status.mode, "STANDARD MODE —");
  EXPECT_EQ(status.symbol, "C");
  EXPECT_TRUE(status.exact);
}

TEST_F(ChordEditorTest, TypedNotesNameTheChordAndSayWhetherTheyAreACustomCluster) {
  struct Case {
    const char* notes;
    bool custom;
  };
  // C4 G4 E5 still names C major exactly, but the close voicing does not play those notes.
  for (const Case& c : {Case{"C4 E4 G4", false}, Case{"60 64 67", false}, Case{"c e g", false},
                        Case{"C4 G4 E5", true}}) {
    // Note names with octaves, raw MIDI numbers and octave-less lowercase letters all read as C
    // major here.
    editor.reset(cMajor, context);
    editor.typeNotes(c.notes);
    ASSERT_TRUE(editor.candidate().has_value()) << c.notes;
    EXPECT_EQ(chordSymbol(*editor.candidate()), "C") << c.notes;
    EXPECT_TRUE(editor.isExact()) << c.notes;
    EXPECT_TRUE(editor.isValid()) << c.notes;
    EXPECT_EQ(editor.isCustom(), c.custom) << c.notes;
    EXPECT_EQ(editor.symbolText(), c.custom ? "CUSTOM" : "C") << c.notes;
  }
  // The last case, C4 G4 E5, is still loaded after the loop, so status and editingNotes show that
  // cluster: 60, 67 and 76.
  EXPECT_EQ(editor.status().mode, "CUSTOM MODE —");
  EXPECT_EQ(editor.editingNotes(), (std::vector<int>{60, 67, 76}));
}

TEST_F(ChordEditorTest, NotesNoChordMatchesExactlyGiveTheClosestGuess) {
  // Six whole-tone notes match no chord exactly; the closest guess, C7b5, uses four of them, which
  // status.guessedNotes lists.
  editor.typeNotes("C4 D4 E4 F#4 G#4 A#4");  // the whole-tone scale
  ASSERT_TRUE(editor.candidate().has_value());
  EXPECT_FALSE(editor.isExact());
  EXPECT_TRUE(editor.isValid());
  const EditorStatus status = editor.status();
  EXPECT_EQ(status.kind, EditorStatus::Kind::Candidate);
  EXPECT_EQ(status.symbol, "C7b5");
  EXPECT_FALSE(status.exact);
  EXPECT_EQ(status.guessedNotes, "C4 E4 F#4 A#4");
  EXPECT_TRUE(editor.isCustom()) << "the typed notes are not the guess's";

  // Notes that parse but name nothing: valid, yet nothing to save.
  editor.typeNotes(",, ;");
  EXPECT_TRUE(editor.isValid());
  EXPECT_FALSE(editor.canSave());
  EXPECT_EQ(editor.status().kind, EditorStatus::Kind::Nothing);
}

TEST_F(ChordEditorTest, UnreadableNotesOrSymbolsMarkTheFieldsInvalid) {
  // E#4, 128 (past the MIDI range 0 to 127), a control byte and the Unicode sharp sign are each
  // refused; every such field blocks saving and toggling and empties editingNotes.
  for (const char* notes : {"E#4", "C4 128", "C4 \x01", "C♯4"}) {
    editor.reset(cMajor, context);
    editor.typeNotes(notes);
    EXPECT_FALSE(editor.isValid()) << notes;
    EXPECT_FALSE(editor.canSave()) << notes;
    EXPECT_FALSE(editor.canToggleCustom()) << notes;
    EXPECT_EQ(editor.symbolText(), "N/A") << notes;
    EXPECT_TRUE(editor.editingNotes().empty()) << notes;
    EXPECT_EQ(editor.status().kind, EditorStatus::Kind::Invalid) << notes;
    // An unreadable field makes saveResult report no changes, so a save would write nothing.
    EXPECT_EQ(editor.saveResult().changes, false) << notes;
  }
  editor.reset(cMajor, context);
  // H is not read as a note letter, so the symbol fails; the notes field keeps its earlier text
  // rather than being cleared.
  editor.typeSymbol("H7#");
  EXPECT_FALSE(editor.isValid());
  EXPECT_EQ(editor.notesText(), "C3 E3 G3") << "the other field keeps its text";
  EXPECT_EQ(std::string(kInvalidEntryText), "N/A / Invalid notes or symbol");
}

TEST_F(ChordEditorTest, ASymbolOrRomanNumeralGivesAnExactCandidateInTheGlobalVoicing) {
  editor.typeSymbol("Am7");
  ASSERT_TRUE(editor.candidate().has_value());
  EXPECT_EQ(chordSymbol(*editor.candidate()), "Am7");
  // Typing a symbol rewrites the notes field with the candidate's formatted notes.
  EXPECT_EQ(editor.notesText(), formatNotes(*editor.candidate()));
  EXPECT_TRUE(editor.isExact());

  // Roman numerals are read against context.key, so vi in C major gives A minor.
  editor.typeSymbol("vi");  // read in the stored key, C major
  ASSERT_TRUE(editor.candidate().has_value());
  EXPECT_EQ(chordSymbol(*editor.candidate()), "Am");

  context.voicing = "Spread";
  // reset is called again so the editor picks up the changed voicing, which the candidate then
  // takes.
  editor.reset(cMajor, context);
  editor.typeSymbol("G");
  EXPECT_EQ(editor.candidate()->voicing, "Spread");
  EXPECT_EQ(editor.editingNotes(), notesOf(*editor.candidate()));
}

TEST_F(ChordEditorTest, CustomToggleSwitchesBetweenTheClusterAndTheNamedChord) {
  editor.typeNotes("C4 G4 E5");
  ASSERT_TRUE(editor.isCustom());
  // Leaving custom mode snaps to the named chord in the global Close voicing: 60 64 67 rather than
  // the typed 60 67 76.
  editor.toggleCustom();
  EXPECT_FALSE(editor.isCustom());
  EXPECT_EQ(editor.symbolText(), "C");
  // Save would write C major in the global voicing, not the typed spread.
  EXPECT_EQ(editor.editingNotes(), (std::vector<int>{60, 64, 67}));
  editor.toggleCustom();
  EXPECT_TRUE(editor.isCustom());
  EXPECT_EQ(editor.symbolText(), "CUSTOM");

  // Typing a symbol ends custom mode; the invalid notes that follow make toggleCustom do nothing,
  // so custom stays off.
  editor.typeSymbol("Dm");  // typing a symbol leaves custom mode
  EXPECT_FALSE(editor.isCustom());
  editor.typeNotes("C4 E#4");
  editor.toggleCustom();  // unavailable while invalid
  EXPECT_FALSE(editor.isCustom());
}

TEST_F(ChordEditorTest, ReopeningAHandEditedChordKeepsItsCluster) {
  Chord edited = cMajor;
  // A stored customNotes makes reset open in custom mode with those exact notes; with 48 as C3
  // they read C3 E4 G4 C5.
  edited.customNotes = std::vector<int>{48, 64, 67, 72};
  editor.reset(edited, context);
  EXPECT_TRUE(editor.isCustom());
  EXPECT_EQ(editor.symbolText(), "CUSTOM");
  EXPECT_EQ(editor.notesText(), "C3 E4 G4 C5");
  EXPECT_EQ(editor.editingNotes(), (std::vector<int>{48, 64, 67, 72}));
  // Reopening a custom chord and saving without typing still counts as no change.
  EXPECT_FALSE(editor.saveResult().changes) << "unchanged texts write nothing";
}

// A store holding C F G with chord 0 selected and editing on, the state in which a save happens.
class ChordEditorSaveTest : public ChordEditorTest {
 protected:
  ChordEditorSaveTest() {
    store.setProgression({cMajor, chordOf("f", 5, "Major"), chordOf("g", 7, "Major")});
    store.select(0);
    store.setIsEditing(true);
  }

  Store store{fakeServices()};
};

TEST_F(ChordEditorSaveTest, SavingUnchangedTextsAddsNoUndoStep) {
  editor.reset(store.state().progression[0], context);
  // A save with no change still clears isEditing.
  saveChordEditor(store, 0, editor);
  EXPECT_FALSE(store.state().isEditing);
  EXPECT_TRUE(sameChord(store.state().progression[0], cMajor));
  // One undo goes back past the loading of the progression: the save left no step.
  store.undo();
  EXPECT_NE(idsOf(store.state().progression), (std::vector<std::string>{"c", "f", "g"}));
}

TEST_F(ChordEditorSaveTest, SavingBb7WritesTheChordAndSwitchesToFlats) {
  editor.reset(store.state().progression[0], context);
  // The flat typed in Bb7 is what switches the store's spelling to Flat, matching what
  // accidentalsTypedIn reports for this text.
  editor.typeSymbol("Bb7");
  saveChordEditor(store, 0, editor);
  const Chord& saved = store.state().progression[0];
  // The saved chord keeps its id and four-beat length; root 10 counts semitones from C.
  EXPECT_EQ(saved.id, "c");
  EXPECT_EQ(saved.root, 10);
  EXPECT_EQ(chordSymbol(saved, Accidentals::Flat), "Bb7");
  EXPECT_EQ(saved.durationBeats, 4);
  EXPECT_EQ(store.state().accidentals, Accidentals::Flat);
  EXPECT_EQ(store.state().lastAction, "Edited chord manually");
  EXPECT_FALSE(store.state().isEditing);
  // The chord edit, the spelling switch and the status together form one step, so one undo brings
  // back C major.
  store.undo();  // one step
  EXPECT_TRUE(sameChord(store.state().progression[0], cMajor));
}

TEST_F(ChordEditorSaveTest, SavingACustomClusterKeepsTheTypedNotes) {
  // Stretch, the custom voicing flag and a three-beat length are set first so the save can be seen
  // to clear the first two and keep the length.
  Chord held = store.state().progression[0];
  held.stretch = 1.5;
  held.isCustomVoicing = true;
  held.durationBeats = 3;
  store.updateAt(0, held);
  editor.reset(store.state().progression[0], context);
  editor.typeNotes("C4 G4 E5");
  saveChordEditor(store, 0, editor);
  const Chord& saved = store.state().progression[0];
  ASSERT_TRUE(saved.customNotes.has_value());
  EXPECT_EQ(*saved.customNotes, (std::vector<int>{60, 67, 76}));
  EXPECT_FALSE(saved.stretch.has_value());
  EXPECT_FALSE(saved.isCustomVoicing);
  EXPECT_EQ(saved.voicing, "Close");
  EXPECT_EQ(saved.durationBeats, 3);
  // notesOf plays the saved cluster note for note, in the context's Close voicing field.
  EXPECT_EQ(notesOf(saved), (std::vector<int>{60, 67, 76}));
}

TEST_F(ChordEditorSaveTest, SnappingACustomChordToItsNameDropsTheCluster) {
  Chord custom = store.state().progression[0];
  custom.customNotes = std::vector<int>{60, 67, 76};
  store.updateAt(0, custom);
  editor.reset(store.state().progression[0], context);
  ASSERT_TRUE(editor.isCustom());
  // Toggling custom off before saving makes the save clear customNotes, so notesOf falls back to C
  // major in Close voicing.
  editor.toggleCustom();
  saveChordEditor(store, 0, editor);
  EXPECT_FALSE(store.state().progression[0].customNotes.has_value());
  EXPECT_EQ(notesOf(store.state().progression[0]), (std::vector<int>{60, 64, 67}));
}

// Only a note letter A to G followed directly by b or # picks a spelling; surrounding spaces are
// skipped, while a numeral's leading b, H, a bare letter, "CUSTOM" and empty text give nullopt.
TEST(AccidentalsTypedInTest, ANoteLetterFollowedByAnAccidentalPicksTheSpelling) {
  EXPECT_EQ(accidentalsTypedIn("Bb7"), Accidentals::Flat);
  EXPECT_EQ(accidentalsTypedIn(" eb "), Accidentals::Flat);
  EXPECT_EQ(accidentalsTypedIn("F#m"), Accidentals::Sharp);
  EXPECT_EQ(accidentalsTypedIn("bVII"), std::nullopt);
  EXPECT_EQ(accidentalsTypedIn("Hb"), std::nullopt);
  EXPECT_EQ(accidentalsTypedIn("C"), std::nullopt);
  EXPECT_EQ(accidentalsTypedIn("CUSTOM"), std::nullopt);
  EXPECT_EQ(accidentalsTypedIn(""), std::nullopt);
}

}  // namespace
}  // namespace zandiro
