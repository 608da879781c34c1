/*
 * Implements the workbench command. It builds a fresh four-chord progression from the key, mood,
 * complexity and seed options, then prints its analysis table and the key detected back from it.
 * With --out, it also writes a MIDI file and a rendered WAV file into that folder. The WAV is
 * first rendered into a temporary file and then passed to writeExportInto. Any export problem ends
 * the command with kExitSystemFailure.
 */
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
  // Starts from a default Key, and --key and --mood each override only their own field. No key
  // detection is involved, since the progression is generated from this key.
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
    // The MIDI file is written before rendering starts, so a WAV failure still leaves the MIDI
    // file in the folder.
    const WrittenExport midi = writeExportInto(
        *folder, exportFileName(inputs, "mid", localTimeNow()), buildMidiFile(inputs));
    if (!midi.problem.empty()) {
      std::cerr << "zandiro-cli workbench: " << midi.problem << "\n";
      return kExitSystemFailure;
    }
    std::cout << "MIDI file: " << midi.path.string() << "\n";

    const std::shared_ptr<TemporaryFile> rendered = TemporaryFile::create(".wav");
    // Rendering runs at 48000 Hz. When no temporary file can be made, that message takes the place
    // of a render problem and follows the same error path.
    const std::string renderProblem = rendered ? renderWavFile(inputs, 48000, rendered->path())
                                               : std::string("no temporary folder to render into");
    const WrittenExport wav =
        renderProblem.empty()
            ? writeExportInto(*folder, exportFileName(inputs, "wav", localTimeNow()),
                              rendered->path())
            : WrittenExport{{}, "could not render the WAV file: " + renderProblem};
    if (!wav.problem.empty()) {
      std::cerr << "zandiro-cli workbench: " << wav.problem << "\n";
      return kExitSystemFailure;
    }
    std::cout << "WAV file:  " << wav.path.string() << "\n";
  }
  return 0;
}

}  // namespace zandiro::cli
