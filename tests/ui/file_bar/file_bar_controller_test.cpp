/*
 * Exercises FileBarController, which turns the file bar's buttons into store changes, clipboard
 * use and file writes. Every outside service comes in through FileBarServices, here fakes.
 * Clipboard reads wait for answerReads, the dialogs record proposals and answer from fields, and
 * the local time is fixed. An InterfaceLoop runs on the fixture's clock, so the reset and share
 * timers fire only inside advance or runDue. Results show in the store's progression, its status
 * text and the files written in scratch folders.
 */
#include "ui/file_bar/file_bar_controller.h"

#include <gtest/gtest.h>

#include <fstream>

#include "audio/wav_export.h"
#include "io/media/midi_file_reader.h"
#include "state/file_exchange.h"
#include "ui/file_bar/file_bar_fakes.h"
#include "ui/file_bar/file_bar_texts.h"
#include "ui/ui_test_support.h"

namespace zandiro {
namespace {

// Progressions are compared by their chord ids alone.
std::vector<std::string> idsOf(const Progression& progression) {
  std::vector<std::string> ids;
  for (const Chord& chord : progression) ids.push_back(chord.id);
  return ids;
}

std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Writes the bytes as given, replacing any existing file; used to plant good and broken inputs.
void writeBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A clipboard that refuses both reading and writing.
class RefusingClipboard : public SystemClipboard {
 public:
  // Both answers come back at once, without waiting for answerReads.
  void readText(ReadDone done) override { done(std::nullopt); }
  void writeText(std::string, WriteDone done) override { done(false); }
};

// The bar's actions on a store, with dialogs, clipboard and timers of the
// test's own; time moves only when the test says.
class FileBarControllerTest : public ui_test::GuiTest {
 protected:
  FileBarControllerTest() {
    // Four chords with roots 0, 9, 5 and 7; the share and paste tests look for root 9 at index 1.
    store.setProgression(ui_test::chords({{0, "Major"}, {9, "Minor"}, {5, "Major"}, {7, "Major"}}));
    // Save dialogs answer with the downloads folder unless a test changes saveFolder.
    dialogs->saveFolder = downloads.path;
  }

  // pageAddress defaults to kDefaultPageAddress; only the link-length test passes a longer one.
  FileBarServices services(std::string pageAddress = std::string(kDefaultPageAddress)) {
    return FileBarServices{.store = store,
                           .loop = loop,
                           .clipboard = clipboard,
                           .dialogs = dialogs,
                           .sampleRate = [] { return 22050.0; },
                           .localTime =
                               [] {
                                 // A fixed local time keeps export names equal between the
                                 // controller and the expected files the tests build themselves.
                                 std::tm time{};
                                 time.tm_year = 126;
                                 time.tm_mon = 11;
                                 time.tm_mday = 15;
                                 return time;
                               },
                           .downloadsFolder = [this] { return downloads.path; },
                           .pageAddress = std::move(pageAddress)};
  }

  // Time only moves here; runDue then runs whatever the loop has due at the new time.
  void advance(double seconds) {
    now += seconds;
    loop.runDue();
  }

  std::string status() const { return store.statusText(); }

  Store store;
  double now = 0;
  // The loop reads the fixture's clock, so its timers follow now.
  InterfaceLoop loop{[this] { return now; }};
  std::shared_ptr<ui_test::FakeClipboard> clipboard = std::make_shared<ui_test::FakeClipboard>();
  std::shared_ptr<ui_test::FakeFileDialogs> dialogs = std::make_shared<ui_test::FakeFileDialogs>();
  ui_test::ScratchFolder downloads;
  ui_test::ScratchFolder elsewhere;
};

TEST_F(FileBarControllerTest, ResetTakesASecondClickWithinThreeSeconds) {
  FileBarController bar(services());
  int changes = 0;
  bar.onChange = [&] { ++changes; };
  const auto before = idsOf(store.state().progression);

  // The first press only arms: the progression keeps its ids.
  bar.pressReset();
  EXPECT_TRUE(bar.isResetArmed());
  EXPECT_EQ(idsOf(store.state().progression), before);
  advance(2.9);
  EXPECT_TRUE(bar.isResetArmed());

  // A second press 2.9 s after arming, inside the 3 s window, resets to a new four-chord
  // progression; changes counts at least the arming and the reset.
  bar.pressReset();
  EXPECT_FALSE(bar.isResetArmed());
  EXPECT_NE(idsOf(store.state().progression), before);
  EXPECT_EQ(store.state().progression.size(), 4u);
  EXPECT_GE(changes, 2);
}

TEST_F(FileBarControllerTest, ASecondClickAfterTheWindowOnlyArmsAgain) {
  FileBarController bar(services());
  const auto before = idsOf(store.state().progression);
  bar.pressReset();
  // 3.1 s is past the window, so the arming has lapsed.
  advance(3.1);
  EXPECT_FALSE(bar.isResetArmed());

  bar.pressReset();
  EXPECT_TRUE(bar.isResetArmed());
  EXPECT_EQ(idsOf(store.state().progression), before);
  // The new arming has its own full window.
  advance(2.9);
  EXPECT_TRUE(bar.isResetArmed());
  // 2.9 + 0.2 = 3.1 s after the second arming, so that one has lapsed too.
  advance(0.2);
  EXPECT_FALSE(bar.isResetArmed());
}

TEST_F(FileBarControllerTest, ShareCopiesTheLinkAndShowsTheCheckMarkForOneAndAHalfSeconds) {
  FileBarController bar(services());
  store.setLastAction("Before");
  // A successful copy leaves the status text alone and shows the confirmation instead.
  bar.share();
  EXPECT_TRUE(bar.isShareConfirmed());
  EXPECT_EQ(status(), "Before");
  auto shared = decodePastedLink(clipboard->text);
  ASSERT_TRUE(shared.has_value());
  EXPECT_EQ(shared->progression.size(), 4u);
  EXPECT_EQ(shared->progression[1].root, 9);

  // At 1.4 s the mark still shows; at 1.5 s it is gone.
  advance(1.4);
  EXPECT_TRUE(bar.isShareConfirmed());
  advance(0.1);
  EXPECT_FALSE(bar.isShareConfirmed());
}

TEST_F(FileBarControllerTest, ALinkOfEightThousandCharactersIsSharedOneMoreIsRefused) {
  // The link length with the default address, built from the same state the controller shares.
  const size_t length =
      buildShareLink(store.state().progression, store.state().mood, store.state().anchor,
                     store.state().bpm, store.state().locked, store.state().arpMode,
                     store.state().voicing, store.state().userVoicings.presets())
          .size();
  ASSERT_LT(length, kLongestShareLink);
  for (size_t target : {kLongestShareLink, kLongestShareLink + 1}) {
    SCOPED_TRACE(target);
    // A longer page address stands in for a longer session.
    std::string address(kDefaultPageAddress);
    // target - length extra characters go in before the address's last character, making the link
    // exactly target long.
    address.insert(address.size() - 1, std::string(target - length, 'a'));
    clipboard->text.clear();
    clipboard->writes = 0;
    store.setLastAction("Before");
    FileBarController bar(services(address));
    bar.share();
    // Exactly kLongestShareLink is copied in full; one more is refused before any clipboard write.
    if (target == kLongestShareLink) {
      EXPECT_EQ(clipboard->text.size(), target);
      EXPECT_TRUE(bar.isShareConfirmed());
      EXPECT_EQ(status(), "Before");
    } else {
      EXPECT_EQ(clipboard->writes, 0);
      EXPECT_FALSE(bar.isShareConfirmed());
      EXPECT_EQ(status(), kLinkTooLargeStatus);
    }
  }
}

TEST_F(FileBarControllerTest, AClipboardThatRefusesReportsAndChangesNothing) {
  auto services = this->services();
  // Swapping the clipboard on a copy of the services leaves the fixture's fake untouched.
  services.clipboard = std::make_shared<RefusingClipboard>();
  FileBarController bar(services);
  const auto before = idsOf(store.state().progression);
  bar.share();
  EXPECT_FALSE(bar.isShareConfirmed());
  EXPECT_EQ(status(), kCopyBlockedStatus);
  // The refusing clipboard answers at once, so no answerReads is needed.
  bar.paste();
  EXPECT_EQ(status(), kClipboardUnreadableStatus);
  EXPECT_EQ(idsOf(store.state().progression), before);
}

TEST_F(FileBarControllerTest, PasteLoadsOnlyWhatDecodesAsALink) {
  FileBarController bar(services());
  // A real link made by share, used at the end to show that a link inside other text still loads.
  bar.share();
  const std::string link = clipboard->text;
  const auto before = idsOf(store.state().progression);

  struct Case {
    std::string text;
    const char* why;
  };
  const std::vector<Case> refused{
      {"C Am F G", "no #"},
      {"", "an empty clipboard"},
      {"https://zandiro.app/#nothing-here", "a fragment that does not decode"},
      {"#", "a bare #"},
      {std::string(4 * 1024 * 1024, 'x') + "#" + std::string(1024 * 1024, '!'),
       "megabytes of text"},
      {std::string("\0\xff\xfe#\x01\x02", 6), "binary data"},
  };
  // Each refused text, several megabytes and embedded NUL bytes included, gives the same status
  // and leaves the progression as it was.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.why);
    store.setLastAction("Before");
    clipboard->text = c.text;
    bar.paste();
    // The read is answered only here, so the paste completes on this line.
    clipboard->answerReads();
    EXPECT_EQ(status(), kNotALinkStatus);
    EXPECT_EQ(idsOf(store.state().progression), before);
  }

  // A one-chord progression first, so a four-chord result can only have come from the link.
  store.setProgression(ui_test::chords({{2, "Minor"}}));
  clipboard->text = "Look at this: " + link;
  bar.paste();
  clipboard->answerReads();
  EXPECT_EQ(status(), "Loaded from shared link");
  ASSERT_EQ(store.state().progression.size(), 4u);
  EXPECT_EQ(store.state().progression[1].root, 9);
}

TEST_F(FileBarControllerTest, TheSameFileImportsTwiceInARow) {
  Store source;
  source.setProgression(ui_test::chords({{2, "Minor"}, {7, "Major"}, {0, "Major"}}));
  const auto file = elsewhere.path / "song.mid";
  // The file holds roots 2, 7 and 0, exported from a separate store.
  writeBytes(file, exportMidiFile(source.state(), {}).bytes);
  dialogs->importChoice = file;

  FileBarController bar(services());
  // Each round first sets one chord, so each round shows a fresh import of the same file.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    store.setProgression(ui_test::chords({{4, "Minor"}}));
    bar.chooseImport();
    EXPECT_EQ(status(), "Imported song.mid");
    ASSERT_EQ(store.state().progression.size(), 3u);
    EXPECT_EQ(store.state().progression[0].root, 2);
  }
  EXPECT_EQ(dialogs->importChoosers, 2);
  // The chooser opens in the downloads folder.
  EXPECT_EQ(dialogs->importFolders.back(), downloads.path);
}

TEST_F(FileBarControllerTest, AFileThatIsNoMidiFileLeavesTheProgressionAlone) {
  const auto dir = elsewhere.path;
  Store source;
  const auto good = exportMidiFile(source.state(), {}).bytes;
  writeBytes(dir / "text.mid", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'});
  // Half of a valid export, so the start looks right but the data stops short.
  writeBytes(dir / "truncated.mid", std::span(good).first(good.size() / 2));
  writeBytes(dir / "empty.mid", std::vector<uint8_t>{});
  std::filesystem::create_directory(dir / "folder.mid");
  {
    std::ofstream huge(dir / "huge.mid", std::ios::binary);
    huge.write(reinterpret_cast<const char*>(good.data()),
               static_cast<std::streamsize>(good.size()));
  }
  // resize_file pads with zero bytes up to one over kMaxMidiFileBytes, so a valid start is
  // followed by too many bytes.
  std::filesystem::resize_file(dir / "huge.mid", kMaxMidiFileBytes + 1);

  FileBarController bar(services());
  const auto before = idsOf(store.state().progression);
  for (const char* name :
       {"text.mid", "truncated.mid", "empty.mid", "folder.mid", "huge.mid", "missing.mid"}) {
    SCOPED_TRACE(name);
    store.setLastAction("Before");
    bar.importFile(dir / name);
    EXPECT_EQ(status(), "Error: Could not read file");
    EXPECT_EQ(idsOf(store.state().progression), before);
  }
}

TEST_F(FileBarControllerTest, ExportMidiSavesWhereTheDialogSaysUnderItsSuggestedName) {
  FileBarController bar(services());
  // The expected export uses the same store state and fixed local time as the controller, so name
  // and bytes must match.
  const ExportedFile expected = exportMidiFile(store.state(), services().localTime());
  bar.exportMidi();
  ASSERT_EQ(dialogs->proposals.size(), 1u);
  EXPECT_EQ(dialogs->proposals[0], downloads.path / expected.name);
  EXPECT_EQ(bytesOf(downloads.path / expected.name), expected.bytes);
  EXPECT_EQ(status(), "Saved " + expected.name);

  // Cancelled: nothing written, nothing said.
  dialogs->cancelSave = true;
  dialogs->saveFolder = elsewhere.path;
  store.setLastAction("Before");
  bar.exportMidi();
  EXPECT_EQ(status(), "Before");
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path));
}

TEST_F(FileBarControllerTest, AFolderThatRefusesTheWriteIsReportedAndLosesNothing) {
  FileBarController bar(services());
  const auto before = idsOf(store.state().progression);
  const ExportedFile expected = exportMidiFile(store.state(), services().localTime());

  // /proc takes no new files, not even from the superuser.
  dialogs->saveFolder = "/proc";
  bar.exportMidi();
  // The status names the file, then gives the reason after the colon.
  EXPECT_TRUE(status().starts_with("⚠️ Could not save " + expected.name + ": ")) << status();

  // A folder where the file should go: it stays, with what it holds.
  const auto inTheWay = elsewhere.path / expected.name;
  std::filesystem::create_directory(inTheWay);
  writeBytes(inTheWay / "keep.txt", std::vector<uint8_t>{'k'});
  dialogs->saveFolder = elsewhere.path;
  store.setLastAction("Before");
  bar.exportMidi();
  EXPECT_TRUE(status().starts_with("⚠️ Could not save ")) << status();
  // The folder in the way and its contents are not removed to make room for the file.
  EXPECT_EQ(bytesOf(inTheWay / "keep.txt"), std::vector<uint8_t>{'k'});
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path), {}), 1);
  EXPECT_EQ(idsOf(store.state().progression), before);
}

TEST_F(FileBarControllerTest, WavWithLoopBracketsIsNamedAsALoopAndMidiOfTheSameStateIsNot) {
  store.setLoopBracketsEnabled(true);
  // Loop brackets on with a range of 1 to 2 make the WAV name carry the loop prefix.
  store.setLoopRange(1, 2);
  ASSERT_TRUE(store.state().loopBracketsEnabled);
  FileBarController bar(services());
  int changes = 0;
  bar.onChange = [&] { ++changes; };

  // The bar reports busy and the status shows the rendering message until the render's result
  // comes back through the loop.
  bar.exportWav();
  EXPECT_TRUE(bar.isRenderingWav());
  EXPECT_EQ(status(), kWavRenderingStatus);
  bar.exportWav();  // ignored while busy
  bar.wavExporter().waitForRender();
  loop.runDue();  // the render's answer, then the save dialog
  loop.runDue();
  EXPECT_FALSE(bar.isRenderingWav());
  EXPECT_GE(changes, 2);
  ASSERT_EQ(dialogs->proposals.size(), 1u);
  const std::string wavName = dialogs->proposals[0].filename().string();
  EXPECT_TRUE(wavName.starts_with("zandiro_loop_")) << wavName;
  EXPECT_TRUE(wavName.ends_with(".wav"));
  const auto wav = bytesOf(downloads.path / wavName);
  // A WAV file starts with a 44-byte header, so a larger file holds audio; its first four bytes
  // are RIFF.
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(status(), "Saved " + wavName);

  bar.exportMidi();
  ASSERT_EQ(dialogs->proposals.size(), 2u);
  const std::string midiName = dialogs->proposals[1].filename().string();
  // The MIDI export of the same state is not named as a loop.
  EXPECT_TRUE(midiName.starts_with("zandiro_") && !midiName.starts_with("zandiro_loop_"));
  // The whole progression, not the loop range.
  EXPECT_EQ(bytesOf(downloads.path / midiName),
            exportMidiFile(store.state(), services().localTime()).bytes);
}

TEST_F(FileBarControllerTest, WavOfAnEmptyProgressionOnlyReports) {
  store.setProgression({});
  ASSERT_TRUE(store.state().progression.empty());
  FileBarController bar(services());
  bar.exportWav();
  // One runDue is enough: nothing is rendered and no dialog is proposed.
  loop.runDue();
  EXPECT_EQ(status(), kWavEmptyStatus);
  EXPECT_FALSE(bar.isRenderingWav());
  EXPECT_TRUE(dialogs->proposals.empty());
}

// A drag-out whose drags the test records.
struct RecordedDrags {
  // Shared, so the test and the controller hold the same folder, which goes when the last holder
  // lets go.
  std::shared_ptr<DragOutFolder> folder = std::make_shared<DragOutFolder>();
  std::vector<std::filesystem::path> files;
  MidiDragOut dragOut() {
    // The start callback records the file instead of starting a real drag.
    return {.folder = folder, .start = [this](const std::filesystem::path& file, juce::Component&) {
              files.push_back(file);
            }};
  }
};

TEST_F(FileBarControllerTest, ADragOutCarriesTheExportedFileFromAFolderThatGoesWithItsHolders) {
  RecordedDrags drags;
  FileBarServices withDragOut = services();
  withDragOut.dragOut = drags.dragOut();
  auto bar = std::make_unique<FileBarController>(std::move(withDragOut));
  // canDragMidiOut holds because a drag-out was given; the last drag test shows the other case.
  ASSERT_TRUE(bar->canDragMidiOut());
  const ExportedFile expected = exportMidiFile(store.state(), services().localTime());
  juce::Component source;

  bar->dragMidiOut(source);
  ASSERT_EQ(drags.files.size(), 1u);
  const std::filesystem::path file = drags.files[0];
  // The file goes under the MIDI export's name inside the drag folder, with the same bytes.
  EXPECT_EQ(file, drags.folder->path() / expected.name);
  EXPECT_EQ(bytesOf(file), expected.bytes);
  EXPECT_EQ(std::filesystem::status(drags.folder->path()).permissions(),
            std::filesystem::perms::owner_all);

  // A drag of the same progression writes over the same file; one of
  // another progression goes under that one's export name.
  bar->dragMidiOut(source);
  ASSERT_EQ(drags.files.size(), 2u);
  EXPECT_EQ(drags.files[1], file);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drags.folder->path()), {}), 1);
  store.setProgression(ui_test::chords({{2, "Minor"}}));
  const ExportedFile changed = exportMidiFile(store.state(), services().localTime());
  bar->dragMidiOut(source);
  ASSERT_EQ(drags.files.size(), 3u);
  EXPECT_EQ(drags.files[2], drags.folder->path() / changed.name);
  EXPECT_EQ(bytesOf(drags.files[2]), changed.bytes);

  // The folder stays while anyone holds it, and goes with the last holder.
  const std::filesystem::path folder = drags.folder->path();
  // The test's holder goes first; the controller still holds the folder, so the file stays.
  drags.folder.reset();
  EXPECT_TRUE(std::filesystem::exists(file));
  bar.reset();
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(FileBarControllerTest, ADragOutThatCannotWriteSaysSoAndStartsNoDrag) {
  RecordedDrags drags;
  FileBarServices withDragOut = services();
  withDragOut.dragOut = drags.dragOut();
  FileBarController bar(std::move(withDragOut));
  const ExportedFile expected = exportMidiFile(store.state(), services().localTime());
  // midiFileForDragging writes the file, so the test can then replace it with a folder of the same
  // name.
  ASSERT_TRUE(bar.midiFileForDragging().has_value());
  // A folder where the file should go.
  std::filesystem::remove(drags.folder->path() / expected.name);
  std::filesystem::create_directory(drags.folder->path() / expected.name);
  drags.files.clear();

  juce::Component source;
  bar.dragMidiOut(source);
  // With the write failed, start is never called.
  EXPECT_TRUE(drags.files.empty());
  EXPECT_TRUE(status().starts_with("⚠️ Could not save " + expected.name + ": ")) << status();
}

TEST_F(FileBarControllerTest, WithoutADragOutNothingIsWrittenOrSaid) {
  FileBarController bar(services());
  EXPECT_FALSE(bar.canDragMidiOut());
  store.setLastAction("Before");
  // Without a drag-out nothing is written and no error is reported.
  EXPECT_FALSE(bar.midiFileForDragging().has_value());
  juce::Component source;
  bar.dragMidiOut(source);
  EXPECT_EQ(status(), "Before");
}

TEST_F(FileBarControllerTest, AnswersArrivingAfterTheBarIsGoneAreDropped) {
  auto bar = std::make_unique<FileBarController>(services());
  // Leaves a reset armed and a clipboard read pending, then destroys the bar.
  bar->pressReset();
  bar->paste();
  bar.reset();
  clipboard->text = "no link";
  store.setLastAction("Before");
  // The pending read and, 5 s later, the reset timer both reach a bar that is gone and change
  // nothing.
  clipboard->answerReads();
  advance(5);
  EXPECT_EQ(status(), "Before");
}

}  // namespace
}  // namespace zandiro
