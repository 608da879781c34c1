/*
 * Tests WAV export. Empty progressions and ones too long for the format are refused up front.
 * Otherwise the exporter renders in the background and reports busy meanwhile. The finished
 * temporary file reaches the save callback only after the interface loop runs the posted
 * completion. Other cases check that a render streamed to disk matches the in-memory encoding byte
 * for byte, that an unwritable destination leaves the temporary render in place, and that an
 * unsupported sample rate is reported and clears the busy state.
 */
#include "audio/wav_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/offline_render.h"
#include "io/file_replace.h"
#include "io/temporary_file.h"
#include "io/wav_encoder.h"
#include "loop/interface_loop.h"
#include "playback_test_support.h"

namespace zandiro {
namespace {

// The export as the "WAV" button drives it, with the platform's save faked.
struct Exporting {
  InterfaceLoop loop;
  std::vector<std::string> statuses;
  std::vector<std::uint8_t> savedBytes;
  std::string savedName;
  std::filesystem::path savedFrom;
  int saves = 0;
  // The exporter gets three callbacks: status text, a save handler that receives the temporary
  // file and a suggested name, and a poster that queues work on the interface loop. Results
  // therefore reach the test only after loop.runDue().
  WavExporter exporter{{
      [this](const std::string& text) { statuses.push_back(text); },
      [this](std::shared_ptr<const TemporaryFile> rendered, const std::string& name) {
        // The bytes and the path are copied while the shared pointer is still held. Once every
        // holder lets go, the test expects the file to be deleted.
        std::ifstream in(rendered->path(), std::ios::binary);
        savedBytes.assign(std::istreambuf_iterator<char>(in), {});
        savedFrom = rendered->path();
        savedName = name;
        ++saves;
      },
      [this](std::function<void()> work) { loop.post(std::move(work)); },
  }};

  void exportAndWait(ExportInputs inputs, int sampleRate = 48000) {
    // This is a fixed local time handed to the exporter; tm_year counts from 1900 and tm_mon from
    // zero.
    std::tm noon{};
    noon.tm_year = 126;
    noon.tm_mon = 11;
    noon.tm_mday = 13;
    noon.tm_hour = 12;
    exporter.exportWavFile(std::move(inputs), sampleRate, noon);
    // The order matters: first wait for the background render, then run the posted completion, so
    // that statuses and saves are filled in.
    exporter.waitForRender();
    loop.runDue();
  }
};

ExportInputs twoChords(bool brackets) {
  ExportInputs inputs;
  Chord aMinor;
  aMinor.root = 9;
  aMinor.type = "Minor";
  // The progression is a default-constructed chord followed by A minor (root 9). The loop brackets
  // cover beats 0 to 4.
  inputs.progression = {Chord{}, aMinor};
  inputs.loopBracketsEnabled = brackets;
  inputs.loopStart = 0;
  inputs.loopEnd = 4;
  return inputs;
}

TEST(WavExport, EmptyProgressionIsRefusedWithoutRendering) {
  Exporting e;
  e.exportAndWait({});
  EXPECT_EQ(e.statuses, std::vector<std::string>{"Cannot export WAV: Progression is empty"});
  EXPECT_FALSE(e.exporter.isBusy());
  EXPECT_EQ(e.saves, 0);
}

TEST(WavExport, RendersAwayFromTheInterfaceAndOffersANamedFile) {
  for (bool brackets : {false, true}) {
    Exporting e;
    std::tm time{};
    e.exporter.exportWavFile(twoChords(brackets), 48000, time);
    EXPECT_TRUE(e.exporter.isBusy());  // the button shows "..."
    EXPECT_EQ(e.statuses, std::vector<std::string>{"Rendering progression as WAV..."});
    e.exporter.exportWavFile(twoChords(brackets), 48000, time);  // ignored while busy
    e.exporter.waitForRender();
    EXPECT_EQ(e.saves, 0);  // the outcome arrives on the interface thread
    e.loop.runDue();

    EXPECT_FALSE(e.exporter.isBusy());
    EXPECT_EQ(e.statuses.back(), "Exported progression as WAV");
    ASSERT_EQ(e.saves, 1);
    EXPECT_EQ(std::string(e.savedBytes.begin(), e.savedBytes.begin() + 4), "RIFF");
    // Expected duration is 8 beats unbracketed or 4 bracketed, at 0.6 s per beat, plus 1.5 s of
    // tail. For example, 8 × 0.6 + 1.5 = 6.3 s gives 302400 frames of 4 bytes each after a 44-byte
    // header.
    const double seconds = (brackets ? 4 : 8) * 0.6 + 1.5;
    EXPECT_EQ(e.savedBytes.size(), 44 + static_cast<size_t>(std::llround(seconds * 48000)) * 4);
    // Calling rfind with start position 0 is a prefix test: it returns 0 only if the name begins
    // with the given text.
    EXPECT_EQ(e.savedName.rfind(brackets ? "zandiro_loop_" : "zandiro_C-Am_", 0), 0u)
        << e.savedName;
    EXPECT_EQ(e.savedName.substr(e.savedName.size() - 4), ".wav");
    // Once the platform let go of it, the rendered file is gone.
    EXPECT_FALSE(std::filesystem::exists(e.savedFrom));
  }
}

TEST(WavExport, TheFileStreamedToDiskHoldsExactlyTheRender) {
  ExportInputs inputs = twoChords(false);
  inputs.arp = {ArpMode::UpDown, ArpRate::Sixteenth, true, false, true};
  const std::shared_ptr<TemporaryFile> file = TemporaryFile::create(".wav");
  ASSERT_TRUE(file);
  ASSERT_EQ(renderWavFile(inputs, 44100, file->path()), "");
  std::ifstream in(file->path(), std::ios::binary);
  const std::vector<std::uint8_t> streamed{std::istreambuf_iterator<char>(in), {}};
  // Streaming to disk must yield exactly the bytes that encoding the whole in-memory render does.
  EXPECT_EQ(streamed, encodeWav(renderProgressionAudio(inputs, 44100)));
}

TEST(WavExport, AFileThatWouldPass4GiBIsRefusedBeforeRendering) {
  // 7 hours at the slowest tempo.
  ExportInputs inputs;
  inputs.bpm = 40;
  inputs.loopBracketsEnabled = false;
  Chord chord;
  chord.durationBeats = 16;
  // 7 × 60 × 40 / 16 gives 1050 chords of 16 beats, which is 16800 beats or seven hours at 40 bpm.
  inputs.progression.assign(7 * 60 * 40 / 16, chord);
  EXPECT_TRUE(wavWouldBeTooLong(inputs, 48000));
  Exporting e;
  e.exportAndWait(inputs);
  EXPECT_EQ(e.statuses,
            std::vector<std::string>{
                "Cannot export WAV: Progression is too long for a WAV file (over 4 GiB)"});
  EXPECT_FALSE(e.exporter.isBusy());
  EXPECT_EQ(e.saves, 0);
  // Six hours fit.
  inputs.progression.resize(6 * 60 * 40 / 16);
  EXPECT_FALSE(wavWouldBeTooLong(inputs, 48000));
}

TEST(WavExport, AFolderThatRefusesGetsNoPartOfTheFile) {
  // No folder can be created under /proc, so both the render and the replacement must fail with a
  // non-empty message.
  const std::filesystem::path refused = "/proc/zandiro-no-such-folder/take.wav";
  EXPECT_NE(renderWavFile(twoChords(false), 48000, refused), "");
  const std::shared_ptr<TemporaryFile> file = TemporaryFile::create(".wav");
  ASSERT_TRUE(file);
  EXPECT_NE(writeFileReplacing(refused, file->path()), "");
  EXPECT_TRUE(std::filesystem::exists(file->path()));  // the render is still there to retry
}

TEST(WavExport, FailureIsReportedAndClearsBusy) {
  Exporting e;
  // A sample rate of 0 is reported with an "Error:" prefix instead of the "Cannot export WAV:"
  // refusal, and the busy state still clears.
  e.exportAndWait(twoChords(false), 0);
  EXPECT_EQ(e.statuses.back(), "Error: Unsupported sample rate 0");
  EXPECT_FALSE(e.exporter.isBusy());
  EXPECT_EQ(e.saves, 0);
}

}  // namespace
}  // namespace zandiro
