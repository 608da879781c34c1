/*
 * Gathers the pieces the export commands share: turning parsed arguments into ExportInputs,
 * resolving -o, writing the bytes and dating the name. writeExport chooses between a folder target
 * and a plain file path. A folder target goes through writeExportInto, which numbers the name on a
 * clash; a file path is replaced whole. Both prefix any problem with the path they tried.
 */
#include "cli/export_options.h"

#include "io/file_replace.h"

#include "cli/progression_input.h"

namespace zandiro::cli {

ExportInputs exportInputsFromArgs(const CliArgs& args, size_t firstChordArgument) {
  ExportInputs inputs;
  inputs.progression = readProgression(args, firstChordArgument);
  if (inputs.progression.empty()) throw UsageError("the progression is empty");
  // A BPM outside 40 to 240 throws; an absent one means 100.
  inputs.bpm = intOption(args, "--bpm", 40, 240).value_or(100);
  if (auto mode = args.value("--arp")) {
    auto parsed = parseArpMode(*mode);
    if (!parsed)
      throw UsageError("unknown arpeggiator mode \"" + *mode +
                       "\" (use Off, Up, Down, UpDown or Stack)");
    inputs.arp.mode = *parsed;
  }
  if (auto rate = args.value("--rate")) {
    auto parsed = parseArpRate(*rate);
    if (!parsed) throw UsageError("unknown rate \"" + *rate + "\" (use 2n, 4n, 8n, 16n or 32n)");
    inputs.arp.rate = *parsed;
  }
  inputs.arp.triplet = args.has("--triplet");
  inputs.arp.dotted = args.has("--dotted");
  // Retrigger stays on unless --free-run is given.
  inputs.arp.retrigger = !args.has("--free-run");
  inputs.accidentals = args.has("--flats") ? Accidentals::Flat : Accidentals::Sharp;
  inputs.key = analysisKey(args, inputs.progression);
  int total = 0;
  // The loop spans the whole progression in beats: chords of 4, 4 and 2 beats give a loop from 0
  // to 10.
  for (const Chord& chord : inputs.progression) total += durationOf(chord);
  inputs.loopStart = 0;
  inputs.loopEnd = total;
  return inputs;
}

std::filesystem::path exportPath(const CliArgs& args, const std::string& suggestedName) {
  auto target = args.value("-o");
  // An empty -o value is refused the same way as a missing one.
  if (!target || target->empty()) throw UsageError("-o FILE is required");
  if (target->back() == '/') return std::filesystem::path(*target) / suggestedName;
  return std::filesystem::path(*target);
}

bool writeBinaryFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  return writeFileReplacing(path, bytes).empty();
}

WrittenExport writeExportInto(const std::filesystem::path& folder, const std::string& name,
                              const FileContent& content) {
  WrittenExport written;
  written.problem = writeFileBeside(folder, name, content, written.path);
  if (!written.problem.empty())
    written.problem = "could not write " + (folder / name).string() + ": " + written.problem;
  return written;
}

WrittenExport writeExport(const CliArgs& args, const std::string& suggestedName,
                          const FileContent& content) {
  const std::string target = args.value("-o").value_or("");
  // The folder case is checked here rather than through exportPath, so the folder and the name
  // reach writeFileBeside separately and it can number a clash.
  if (!target.empty() && target.back() == '/')
    return writeExportInto(target, suggestedName, content);
  const std::filesystem::path path = exportPath(args, suggestedName);
  // problem holds writeFileReplacing's result, which is empty on success.
  WrittenExport written{path, writeFileReplacing(path, content)};
  if (!written.problem.empty())
    written.problem = "could not write " + path.string() + ": " + written.problem;
  return written;
}

std::tm localTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills `local` rather than a shared static buffer.
  localtime_r(&now, &local);
  return local;
}

}  // namespace zandiro::cli
