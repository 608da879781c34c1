#include <filesystem>
#include <iostream>

#include "audio/offline_render.h"
#include "audio/wav_export.h"
#include "cli/analysis_output.h"
#include "cli/commands.h"
#include "cli/export_options.h"
#include "cli/fresh_progression.h"
#include "cli/progression_input.h"
#include "io/export_file_name.h"
#include "io/midi_file_writer.h"
#include "io/temporary_file.h"
#include "theory/key_detection.h"

namespace zandiro::cli {

// What `make run` shows without a window: a fresh progression as the workbench
// opens with (four chords in C major, triads) and its analysis.
int runWorkbench(const std::vector<std::string>& rawArgs) {
  CliArgs args(rawArgs, {"--flats"}, {"--key", "--mood", "--complexity", "--seed", "--out"});
  Key key;
  if (auto root = args.value("--key")) key.root = parseKeyRoot(*root);
  if (auto mood = args.value("--mood")) key.mode = parseModeOption(*mood);
  const Progression progression =
      freshProgression(key, complexityOption(args), 4, "Close", randomFromOptions(args));
  const Accidentals accidentals = args.has("--flats") ? Accidentals::Flat : Accidentals::Sharp;

  std::cout << "Zandiro — a fresh progression in " << keyText(key, accidentals) << " ("
            << complexityName(complexityOption(args)) << ")\n\n";
  printAnalysisTable(std::cout, progression, key, accidentals);
  std::cout << "\nDetected key: " << keyText(detectKey(progression), accidentals) << "\n";

  if (auto folder = args.value("--out")) {
    ExportInputs inputs;
    inputs.progression = progression;
    inputs.key = key;
    inputs.accidentals = accidentals;
    inputs.loopEnd = 16;
    const std::filesystem::path path =
        std::filesystem::path(*folder) / exportFileName(inputs, "mid", localTimeNow());
    const std::vector<uint8_t> bytes = buildMidiFile(inputs);
    if (!writeBinaryFile(path, bytes)) {
      std::cerr << "zandiro-cli workbench: could not write " << path.string() << "\n";
      return 1;
    }
    std::cout << "MIDI file: " << path.string() << "\n";

    const std::filesystem::path wavPath =
        std::filesystem::path(*folder) / exportFileName(inputs, "wav", localTimeNow());
    const std::shared_ptr<TemporaryFile> rendered = TemporaryFile::create(".wav");
    std::string problem = rendered ? renderWavFile(inputs, 48000, rendered->path())
                                   : std::string("no temporary folder");
    if (problem.empty()) problem = placeFile(rendered->path(), wavPath);
    if (!problem.empty()) {
      std::cerr << "zandiro-cli workbench: could not write " << wavPath.string() << ": " << problem
                << "\n";
      return 1;
    }
    std::cout << "WAV file:  " << wavPath.string() << "\n";
  }
  return 0;
}

}  // namespace zandiro::cli
