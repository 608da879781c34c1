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
  const WrittenExport written =
      writeExport(args, exportFileName(inputs, "mid", localTimeNow()), bytes);
  if (!written.problem.empty()) {
    std::cerr << "zandiro-cli export midi: " << written.problem << "\n";
    return kExitSystemFailure;
  }
  std::cout << written.path.string() << "\n";
  return 0;
}

}  // namespace zandiro::cli
