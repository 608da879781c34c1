/*
 * Runs "export wav". It pulls a two-value --loop out of the words, reads the shared export options
 * plus --sample-rate, and then drives the same WavExporter the interface uses. A local
 * InterfaceLoop stands in for the interface thread, and the exporter's services are lambdas that
 * capture locals. The command waits for the worker and then runs the posted outcome, which writes
 * the rendered file to the -o target or records the failure.
 */
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/wav_export.h"
#include "cli/commands.h"
#include "cli/export_options.h"
#include "io/temporary_file.h"
#include "loop/interface_loop.h"

namespace zandiro::cli {

namespace {

struct BeatRange {
  int start = 0;
  int end = 0;
};

// Each value must be a non-negative whole number with nothing after it: "4" passes, while "4.5"
// and "-1" throw.
int wholeBeats(const std::string& text) {
  int beats = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), beats);
  if (error != std::errc{} || end != text.data() + text.size() || beats < 0)
    throw UsageError("--loop needs START and END in whole beats, got \"" + text + "\"");
  return beats;
}

// --loop START END takes two values, which CliArgs does not do; they are
// taken out of the arguments here.
std::optional<BeatRange> takeLoopRange(std::vector<std::string>& args) {
  // Only the first "--loop" is taken out; a second one stays in, and CliArgs then rejects it as an
  // unknown option.
  const auto at = std::find(args.begin(), args.end(), "--loop");
  if (at == args.end()) return std::nullopt;
  // The distance to the end counts "--loop" itself, so fewer than 3 means START or END is missing.
  if (args.end() - at < 3) throw UsageError("--loop needs START and END in whole beats");
  const BeatRange range{wholeBeats(*(at + 1)), wholeBeats(*(at + 2))};
  // The three words are erased before CliArgs sees them, so the numbers are not read as chords.
  args.erase(at, at + 3);
  return range;
}

int sampleRateOption(const CliArgs& args) {
  // 1 to 1000000 only checks that the value is a number; just the two rates below are accepted.
  const int rate = intOption(args, "--sample-rate", 1, 1000000).value_or(48000);
  if (rate != 44100 && rate != 48000) throw UsageError("--sample-rate must be 44100 or 48000");
  return rate;
}

}  // namespace

// export wav -o FILE|DIR/ ...: the progression (or the beats of --loop)
// rendered through the synthesizer into a 16-bit stereo WAV file, by the same
// export the "WAV" button runs. Prints the path written.
int runExportWav(const std::vector<std::string>& rawArgs) {
  std::vector<std::string> remaining = rawArgs;
  const std::optional<BeatRange> loop = takeLoopRange(remaining);
  std::set<std::string> valued = kExportValued;
  valued.insert("--sample-rate");
  const CliArgs args(remaining, kExportFlags, valued);
  ExportInputs inputs = exportInputsFromArgs(args);
  int totalBeats = 0;
  for (const Chord& chord : inputs.progression) totalBeats += durationOf(chord);
  inputs.loopBracketsEnabled = loop.has_value();
  if (loop) {
    // With a 10-beat progression, "--loop 8 12" is refused because END passes 10, and "--loop 4 4"
    // is refused because the range is empty.
    if (loop->start >= loop->end || loop->end > totalBeats)
      throw UsageError("--loop needs 0 <= START < END <= " + std::to_string(totalBeats));
    inputs.loopStart = loop->start;
    inputs.loopEnd = loop->end;
  }
  const int sampleRate = sampleRateOption(args);
  // This is called only for its check; the path is discarded because the file name is known only
  // after rendering.
  exportPath(args, "");  // refuses a missing -o before rendering

  InterfaceLoop interfaceThread;
  std::string failure;
  std::filesystem::path written;
  WavExporter exporter({
      [&](const std::string& status) {
        // Only statuses starting with "Error", as finish writes them, count as a failure.
        if (status.starts_with("Error")) failure = status;
      },
      [&](std::shared_ptr<const TemporaryFile> rendered, const std::string& name) {
        // The temporary file goes to the -o target under the name the exporter suggested.
        const WrittenExport file = writeExport(args, name, rendered->path());
        if (file.problem.empty())
          written = file.path;
        else
          failure = file.problem;
      },
      [&](std::function<void()> work) { interfaceThread.post(std::move(work)); },
  });
  // waitForRender only joins the worker, whose outcome is then still queued. runDue must follow to
  // run finish and the download service.
  exporter.exportWavFile(inputs, sampleRate, localTimeNow());
  exporter.waitForRender();
  interfaceThread.runDue();
  if (!failure.empty()) {
    std::cerr << "zandiro-cli export wav: " << failure << "\n";
    return kExitSystemFailure;
  }
  std::cout << written.string() << "\n";
  return 0;
}

}  // namespace zandiro::cli
