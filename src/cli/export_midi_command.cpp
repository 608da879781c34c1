#include <iostream>

#include "cli/commands.h"
#include "cli/export_options.h"
#include "io/export_file_name.h"
#include "io/midi_file_writer.h"

namespace zandiro::cli {

// export midi -o FILE|DIR/ ...: the progression as a Standard MIDI File with the
// arpeggio written out. Prints the path written.
int runExportMidi(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, kExportFlags, kExportValued);
  const ExportInputs inputs = exportInputsFromArgs(args);
  const std::vector<uint8_t> bytes = buildMidiFile(inputs);
  const std::filesystem::path path =
      exportPath(args, exportFileName(inputs, "mid", localTimeNow()));
  if (!writeBinaryFile(path, bytes)) {
    std::cerr << "zandiro-cli export midi: could not write " << path.string() << "\n";
    return 1;
  }
  std::cout << path.string() << "\n";
  return 0;
}

}  // namespace zandiro::cli
