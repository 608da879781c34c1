#pragma once

#include <ctime>
#include <filesystem>
#include <set>
#include <span>
#include <string>

#include "cli/cli_args.h"
#include "io/export_inputs.h"
#include "io/file_replace.h"

namespace zandiro::cli {

// The options every export shares, so `export midi` and `export wav` read them alike.
inline const std::set<std::string> kExportFlags{"--triplet", "--dotted", "--flats", "--free-run"};
inline const std::set<std::string> kExportValued{"-o",    "--bpm",  "--arp",    "--rate",
                                                 "--key", "--mood", "--records"};

// What the export writes: the progression of --records or CHORD... (the plain
// arguments from `firstChordArgument` on), the tempo, the arpeggiator and the key
// (--key/--mood, else the detected key).
ExportInputs exportInputsFromArgs(const CliArgs& args, size_t firstChordArgument = 0);

// Where to write: -o FILE, or -o DIR/ for the suggested export name in that folder.
std::filesystem::path exportPath(const CliArgs& args, const std::string& suggestedName);

// Writes the bytes to the file, replacing it only once they are all on disk;
// false when the disk refuses, the old file then untouched.
bool writeBinaryFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// An export written where -o says: the file named, replaced only once the new
// one is complete, or in the folder named with a trailing "/" under
// `suggestedName`, numbered ("-2", "-3" ...) rather than replacing an earlier
// export of the same minute. `problem` is empty on success.
struct WrittenExport {
  std::filesystem::path path;
  std::string problem;
};
WrittenExport writeExport(const CliArgs& args, const std::string& suggestedName,
                          const FileContent& content);
// The same into `folder`, under `name` or its numbered form.
WrittenExport writeExportInto(const std::filesystem::path& folder, const std::string& name,
                              const FileContent& content);

// The local time of the export, for the suggested name.
std::tm localTimeNow();

}  // namespace zandiro::cli
