/*
 * Exercises the Store's copy, cut and paste actions against a fake system clipboard, checking the
 * internal clipboard, the progression, the lock flags, the selection, the loop and the status text
 * that each action leaves. The fixture hands one shared FakeSystemClipboard to the Store's
 * services and counts every store notification, so an unchanged count shows an action did nothing.
 * In these tests a paste from the system clipboard changes nothing until the test calls answer().
 * That lets a test move the selection, copy again or delete chords in between, and then check that
 * the paste used what held when it began. Text the program copied itself brings back full records
 * from the internal clipboard, foreign text is parsed, and unreadable or refused text falls back
 * to the internal copy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fake_system_clipboard.h"
#include "state/loop_follow.h"
#include "state/store.h"
#include "store_test_support.h"

namespace zandiro {
namespace {

using namespace store_test;

// A chord with a voicing of its own, which only the internal clipboard keeps.
Chord handVoiced(std::string id, int root, std::string type) {
  // The custom notes 40, 55, 64, 71 are what later tests compare against to show that a whole
  // record, not just a parsed symbol, came through a paste.
  Chord c = chordOf(std::move(id), root, std::move(type));
  c.voicing = "Spread";
  c.isCustomVoicing = true;
  c.customNotes = std::vector<int>{40, 55, 64, 71};
  return c;
}

// Starts from fakeServices() and swaps in only the clipboard, so several stores in one test can
// share the same fake.
StoreServices servicesWith(std::shared_ptr<SystemClipboard> clipboard) {
  StoreServices services = fakeServices();
  services.systemClipboard = std::move(clipboard);
  return services;
}

// rfind from position 0 can only match at the start, so this is a prefix test; ids the store made
// itself carry kFixedIdPrefix, while ids taken from copied chords do not.
bool isFresh(const std::string& id) { return id.rfind(kFixedIdPrefix, 0) == 0; }

class StoreClipboardTest : public ::testing::Test {
 protected:
  // Shared so the store and the test hold the same fake; the test uses its handle to set the text,
  // to refuse, and to answer pending reads.
  std::shared_ptr<FakeSystemClipboard> system = std::make_shared<FakeSystemClipboard>();
  // Declared after system because members are built in declaration order, and the store's services
  // need the clipboard to exist already.
  Store store{servicesWith(system)};
  int notifications = 0;
  // Held as a member so the subscription lives as long as the fixture; tests read notifications
  // before and after an action to prove a no-op.
  Subscription counting = store.subscribe([this] { ++notifications; });

  const WorkbenchState& state() const { return store.state(); }
  const Progression& chords() const { return store.state().progression; }

  // Chords a..d in C major; chord b carries a hand voicing.
  void loadFour() {
    // Chord c is 2 beats and the others take the default 4, so the progression spans 14 beats;
    // preserveVoicing keeps b's hand voicing through the load.
    store.setProgression({chordOf("a", 0, "Major"), handVoiced("b", 9, "m7"),
                          chordOf("c", 5, "Major", 2), chordOf("d", 7, "7")},
                         "Loaded progression", {.preserveVoicing = true});
  }
};

TEST_F(StoreClipboardTest, CopyingFillsTheInternalClipboardInIndexOrder) {
  loadFour();
  // The indices are given out of order, yet the clipboard comes back as b then d, by position in
  // the progression.
  store.select(std::vector<int>{3, 1});
  store.copySelected();
  ASSERT_TRUE(state().clipboard);
  EXPECT_EQ(idsOf(*state().clipboard), (std::vector<std::string>{"b", "d"}));
  EXPECT_TRUE(sameChord(state().clipboard->front(), chords()[1])) << "the whole record";
  EXPECT_EQ(store.statusText(), "Copied 2 chords");

  // A second copy replaces the clipboard contents instead of adding to them.
  store.copyChord(2);
  EXPECT_EQ(idsOf(*state().clipboard), std::vector<std::string>{"c"});
  EXPECT_EQ(store.statusText(), "Copied chord");

  // Undo brings back the earlier status with the "[Undone] " prefix, but the clipboard stays as
  // the last copy left it.
  store.undo();
  EXPECT_EQ(store.statusText(), "[Undone] Copied 2 chords");
  EXPECT_EQ(idsOf(*state().clipboard), std::vector<std::string>{"c"})
      << "undo brings back only the status text";

  const int heard = notifications;
  // Index 4 is past the end of the four chords, so nothing is copied and no notification is sent.
  store.copyChord(4);
  EXPECT_EQ(notifications, heard);
}

TEST_F(StoreClipboardTest, CopyProgressionWritesTheSymbolsInTheShownSpelling) {
  store.setProgression(
      {chordOf("bb", 10, "Major"), chordOf("ebm", 3, "Minor"), chordOf("f", 5, "7", 2)});
  // With flat spelling, roots 10 and 3 are written "Bb" and "Eb", which is what the system
  // clipboard text is checked against.
  store.setAccidentals(Accidentals::Flat);
  store.copyProgression();
  EXPECT_EQ(system->text, "Bb Ebm F7");
  EXPECT_EQ(idsOf(*state().clipboard), (std::vector<std::string>{"bb", "ebm", "f"}));
  EXPECT_EQ(store.statusText(), "Copied entire progression to clipboard");

  // From here the fake refuses writes: the write is still attempted (writes reaches 2), the old
  // text stays, and the status does not change.
  system->refuses = true;
  store.setAccidentals(Accidentals::Sharp);
  store.copyProgression();
  EXPECT_EQ(system->writes, 2);
  EXPECT_EQ(system->text, "Bb Ebm F7") << "refused, and nothing said about it";
  EXPECT_EQ(store.statusText(), "Copied entire progression to clipboard");
}

TEST_F(StoreClipboardTest, CutSelectedSparesThePrimaryChordAndKeepsTheRest) {
  loadFour();
  // Every chord is selected, so one chord, c, is kept, and the other three go to the clipboard in
  // index order.
  store.select(std::vector<int>{2, 0, 1, 3});
  store.cutSelected();
  EXPECT_EQ(idsOf(chords()), std::vector<std::string>{"c"});
  EXPECT_EQ(idsOf(*state().clipboard), (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_EQ(store.statusText(), "Cut 3 chords");

  const int heard = notifications;
  // A single chord is left and selected, and cutting it again is refused without a notification.
  store.cutSelected();
  EXPECT_EQ(notifications, heard);
}

TEST_F(StoreClipboardTest, PastingOverKeepsIdsLengthsAndLocksAndAppendsTheRest) {
  store.setProgression({chordOf("x", 2, "Minor"), handVoiced("y", 7, "7"), chordOf("z", 0, "6")});
  store.select(std::vector<int>{0, 1, 2});
  store.copySelected();
  loadFour();
  // Only chord d carries the lock and the length lock, so the checks can see whether flags stay at
  // index 3 and what the appended chords get.
  store.setLocked({false, false, false, true});
  store.setLengthLocked({false, false, false, true});

  // x lands on d and keeps d's id, length and locks; y and z are appended with fresh ids and
  // unlocked flags. The loop end goes from 14 to 14 + 4 + 4 = 22.
  store.pasteSelected(3);
  ASSERT_EQ(chords().size(), 6u);
  EXPECT_EQ(chords()[3].id, "d");
  EXPECT_EQ(chords()[3].root, 2);
  EXPECT_EQ(chords()[3].type, "Minor");
  EXPECT_EQ(chords()[3].durationBeats, 4);
  EXPECT_EQ(chords()[4].customNotes, (std::vector<int>{40, 55, 64, 71}));
  EXPECT_EQ(durationsOf(chords()), (std::vector<int>{4, 4, 2, 4, 4, 4}));
  EXPECT_TRUE(isFresh(chords()[4].id) && isFresh(chords()[5].id));
  EXPECT_EQ(state().locked, (std::vector<bool>{false, false, false, true, false, false}));
  EXPECT_EQ(state().lengthLocked, state().locked);
  EXPECT_EQ(state().selected, std::vector<int>{3});
  EXPECT_EQ(state().lastSingleSelected, 3);
  EXPECT_EQ(state().loopEnd, 22) << "a loop over everything takes in the new chords";
  EXPECT_EQ(store.statusText(), "Pasted 3 chords");

  // Pasting at 5 overwrites the appended z and appends two more; the id check shows the copies of
  // y and z did not reuse earlier ids.
  store.pasteSelected(5);
  const std::vector<std::string> ids = idsOf(chords());
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size())
      << "pasting twice never repeats an id";

  store.undo();
  store.undo();
  EXPECT_EQ(idsOf(chords()), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(StoreClipboardTest, PasteChordReplacesOneChordOnly) {
  loadFour();
  const int heard = notifications;
  // The fixture's store has copied nothing yet, so the internal clipboard is empty.
  store.pasteChord(0);
  EXPECT_EQ(notifications, heard) << "an empty clipboard pastes nothing";

  store.copyChord(1);
  // b's record lands on c but keeps c's id and its 2 beats, and the paste turns lockKey on.
  store.pasteChord(2);
  EXPECT_EQ(chords()[2].id, "c");
  EXPECT_EQ(chords()[2].durationBeats, 2);
  EXPECT_EQ(chords()[2].customNotes, chords()[1].customNotes);
  EXPECT_EQ(chords().size(), 4u);
  EXPECT_EQ(store.statusText(), "Pasted chord");
  EXPECT_TRUE(state().lockKey);
}

TEST_F(StoreClipboardTest, PasteProgressionKeepsTheIdsOfAppendedChords) {
  loadFour();
  // p overwrites d, keeping d's id, while q is appended under its own id "q", unlike the fresh ids
  // given by pasteSelected.
  store.pasteProgression(3, {chordOf("p", 2, "Minor"), chordOf("q", 4, "Minor")});
  EXPECT_EQ(idsOf(chords()), (std::vector<std::string>{"a", "b", "c", "d", "q"}));
  EXPECT_EQ(chords()[3].root, 2);
  EXPECT_EQ(store.statusText(), "Pasted 2 chord(s)");

  // Index 40 is past the five chords, so r is appended as index 5 and becomes the selection.
  store.pasteProgression(40, {chordOf("r", 2, "Minor")});
  EXPECT_EQ(state().selected, std::vector<int>{5}) << "past the end it appends and selects that";
}

TEST_F(StoreClipboardTest, SplicingInsertsUnlockedCopiesAtTheLimitedPosition) {
  struct Case {
    int after;
    std::vector<std::string> ids;  // "*" for a fresh id
    int first;
  };
  // after = 1 inserts at 2; after = -5 is limited to the start, and after = 9 to the end, so the
  // first inserted index is 0 and 4.
  for (const Case& c :
       {Case{1, {"a", "b", "*", "*", "c", "d"}, 2}, Case{-5, {"*", "*", "a", "b", "c", "d"}, 0},
        Case{9, {"a", "b", "c", "d", "*", "*"}, 4}}) {
    loadFour();
    // All chords get locked, and lengthLocked stays false throughout, which is what the check in
    // the loop below expects.
    store.toggleAllLocks(true);
    // Both inserted chords share the id "p"; the loop requires each to come out with a fresh id.
    store.pasteSplice(c.after, {chordOf("p", 2, "Minor"), chordOf("p", 4, "Minor")});
    ASSERT_EQ(chords().size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
      const bool inserted = c.ids[k] == "*";
      EXPECT_TRUE(inserted ? isFresh(chords()[k].id) : chords()[k].id == c.ids[k])
          << "after " << c.after << ", chord " << k;
      EXPECT_EQ(state().locked[k], !inserted);
      EXPECT_EQ(state().lengthLocked[k], false);
    }
    // The inserted run becomes the selection, with its first chord as lastSingleSelected.
    EXPECT_EQ(state().selected, (std::vector<int>{c.first, c.first + 1}));
    EXPECT_EQ(state().lastSingleSelected, c.first);
    EXPECT_EQ(store.statusText(), "Spliced 2 chords");
  }
}

TEST_F(StoreClipboardTest, TextThatTheProgramCopiedPastesTheFullRecords) {
  loadFour();
  store.select(std::vector<int>{1, 3});
  store.copySelected();
  // This is the symbols of b and d, A m7 and G7, padded with spaces, a tab and a newline; the
  // store still treats it as its own copy and pastes the stored records.
  system->text = "  Am7 \t\n G7 ";
  store.select(0);
  store.pasteFromClipboard();
  EXPECT_EQ(idsOf(chords())[0], "a") << "nothing before the clipboard answers";
  EXPECT_FALSE(chords()[0].customNotes);

  system->answer();
  EXPECT_EQ(chords()[0].id, "a");
  EXPECT_EQ(chords()[0].customNotes, (std::vector<int>{40, 55, 64, 71}));
  EXPECT_EQ(chords()[0].voicing, "Spread");
  // The second record, d's type "7", lands on index 1, so the paste covers two chords starting at
  // the selected one.
  EXPECT_EQ(chords()[1].type, "7");
  EXPECT_EQ(store.statusText(), "Pasted 2 chords");
}

TEST_F(StoreClipboardTest, ForeignTextPastesParsedChords) {
  struct Case {
    const char* text;
    std::vector<int> selection;
    std::vector<int> roots;
    const char* status;
  };
  // The loaded chords are in C major, so "ii V" becomes roots 2 and 7. With selection {2, 1} the
  // chord lands at index 1, and a multi-chord selection gives the "chord(s)" status even for one
  // chord.
  for (const Case& c : {Case{"Dm7 G7", {2}, {0, 9, 2, 7}, "Pasted 2 chord(s)"},
                        Case{"Em", {1}, {0, 4, 5, 7}, "Pasted chord"},
                        Case{"Em", {2, 1}, {0, 4, 5, 7}, "Pasted 1 chord(s)"},
                        Case{"ii V", {3}, {0, 9, 5, 2, 7}, "Pasted 2 chord(s)"}}) {
    loadFour();
    store.copyChord(0);  // an internal clipboard that does not match the text
    store.select(c.selection);
    system->text = c.text;
    store.pasteFromClipboard();
    system->answer();
    std::vector<int> roots;
    for (const Chord& chord : chords()) roots.push_back(chord.root);
    EXPECT_EQ(roots, c.roots) << c.text;
    EXPECT_EQ(store.statusText(), c.status) << c.text;
  }
}

TEST_F(StoreClipboardTest, ASinglePastedChordKeepsTheIdAndLengthOfTheChordItReplaces) {
  loadFour();
  store.select(2);
  system->text = "Bbmaj7";
  store.pasteFromClipboard();
  system->answer();
  EXPECT_EQ(chords()[2].id, "c");
  EXPECT_EQ(chords()[2].durationBeats, 2);
  EXPECT_EQ(chords()[2].type, "maj7");
  // A parsed chord gets the "Close" voicing and takes only the id and length of the chord it
  // replaces.
  EXPECT_EQ(chords()[2].voicing, "Close");
}

TEST_F(StoreClipboardTest, UnreadableOrRefusedTextFallsBackToTheInternalClipboard) {
  for (const bool refused : {true, false}) {
    loadFour();
    store.copyChord(1);
    store.select(3);
    system->refuses = refused;
    // Text that does not parse as chords falls back to the internal copy of b, as a refused read
    // does.
    system->text = "hello there";
    store.pasteFromClipboard();
    system->answer();
    EXPECT_EQ(chords()[3].id, "d");
    EXPECT_EQ(chords()[3].customNotes, chords()[1].customNotes) << refused;
    EXPECT_EQ(store.statusText(), "Pasted chord");
  }

  for (const bool refused : {true, false}) {
    // A new store has copied nothing, so neither paste has anything to use, whether the read is
    // refused or answered, and no undo step is recorded.
    Store withoutCopies{servicesWith(system)};
    system->refuses = refused;
    withoutCopies.pasteFromClipboard();
    withoutCopies.pasteSpliceFromClipboard();
    system->answer();
    EXPECT_FALSE(withoutCopies.canUndo()) << "nothing to paste at all, refused " << refused;
  }
}

TEST_F(StoreClipboardTest, APasteUsesTheSelectionAndClipboardOfItsStart) {
  loadFour();
  store.copyChord(1);
  store.select(2);
  system->refuses = true;
  // The paste takes the selection (index 2) and the internal clipboard (chord b) as they are now;
  // the later select and copy must not change where it lands or what it pastes.
  store.pasteFromClipboard();
  store.select(0);
  store.copyChord(3);
  system->answer();
  EXPECT_EQ(chords()[2].id, "c");
  EXPECT_EQ(chords()[2].customNotes, chords()[1].customNotes);
  EXPECT_EQ(chords()[0].type, "Major");
}

TEST_F(StoreClipboardTest, APasteThatFindsTheProgressionShorterStillLandsInIt) {
  loadFour();
  store.copyChord(0);
  store.select(3);
  system->refuses = true;
  store.pasteFromClipboard();
  store.select(std::vector<int>{2, 3});
  // Only two chords are left, so the paste meant for index 3 is appended as the third chord, index
  // 2, and selected.
  store.deleteSelected();
  system->answer();
  EXPECT_EQ(chords().size(), 3u);
  EXPECT_EQ(state().selected, std::vector<int>{2});
}

TEST_F(StoreClipboardTest, AStoreWithoutASystemClipboardPastesItsOwn) {
  // These services leave the clipboard out, so pastes here finish at once from the internal
  // clipboard, with no answer() call.
  Store bare{fakeServices()};
  bare.setProgression({chordOf("a", 0, "Major"), handVoiced("b", 9, "m7")}, "Loaded progression",
                      {.preserveVoicing = true});
  bare.copyChord(1);
  bare.select(0);
  bare.copyProgression();
  bare.copyChord(1);
  bare.pasteFromClipboard();
  EXPECT_EQ(bare.state().progression[0].customNotes, (std::vector<int>{40, 55, 64, 71}));
  // Splicing from the internal clipboard inserts a copy of b, growing two chords to three.
  bare.pasteSpliceFromClipboard();
  EXPECT_EQ(bare.state().progression.size(), 3u);
}

// The store is destroyed while its reads are still pending; the answer must be dropped, and
// afterwards the fake has no read left waiting.
TEST_F(StoreClipboardTest, AnAnswerAfterTheStoreIsGoneIsDropped) {
  auto shortLived = std::make_unique<Store>(servicesWith(system));
  shortLived->copyChord(0);
  shortLived->pasteFromClipboard();
  shortLived->pasteSpliceFromClipboard();
  shortLived.reset();
  system->text = "C G";
  system->answer();
  EXPECT_FALSE(system->waiting());
}

TEST_F(StoreClipboardTest, SplicingFromTheClipboardReparsesEvenTheProgramsOwnText) {
  loadFour();
  store.select(std::vector<int>{1});
  store.copySelected();
  system->text = "Am7";
  store.select(std::vector<int>{0, 2});
  // The text is parsed again even though it is the program's own copy, so the spliced chord has no
  // custom notes and the "Close" voicing. It goes after index 2, the highest selected, so it lands
  // at index 3.
  store.pasteSpliceFromClipboard();
  system->answer();
  ASSERT_EQ(chords().size(), 5u);
  EXPECT_TRUE(isFresh(chords()[3].id)) << "spliced after the highest selected chord";
  EXPECT_EQ(chords()[3].type, "m7");
  EXPECT_EQ(chords()[3].voicing, "Close");
  EXPECT_FALSE(chords()[3].customNotes);
  EXPECT_EQ(store.statusText(), "Spliced 1 chord");

  // A refused read splices the internal copy of b instead, with its custom notes, after the chord
  // selected by the previous splice.
  system->refuses = true;
  store.pasteSpliceFromClipboard();
  system->answer();
  EXPECT_EQ(chords()[4].customNotes, (std::vector<int>{40, 55, 64, 71}))
      << "refused: the internal clipboard is spliced";
}

}  // namespace
}  // namespace zandiro
