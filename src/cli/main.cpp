// zandiro-cli: the command-line workbench. Its output is stable, because
// scripts and headless machines rely on it.
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "model/version.h"

namespace zandiro {
// Its text is printed in parentheses after the program version by --version.
const char* mediaLibraryVersion();
}

namespace {

// Printed for help and for a call with no arguments. The exit statuses it lists are the ones main
// and the commands return.
constexpr const char* kUsage =
    "usage: zandiro-cli <command> [options]\n"
    "\n"
    "commands:\n"
    "  analyze [--key ROOT] [--mood Major|Minor] [--flats] [--voicing NAME] [--fit] [--json]\n"
    "          (--records JSON | CHORD...)\n"
    "      names every chord, its notes, roman numeral, role and complexity in a key\n"
    "  generate [--key ROOT] [--mood M] [--complexity LEVEL] [--count N] [--voicing NAME]\n"
    "           [--seed N] [--json]\n"
    "      a fresh progression, placed as Regenerate places it\n"
    "  identify NOTE... [--key ROOT --mood M] [--json]\n"
    "      names MIDI notes (numbers or names such as C4 = 60) as a chord\n"
    "  transform NAME [--index I] [--key ROOT --mood M] [--complexity LEVEL] [--seed N]\n"
    "            [--json] (--records JSON | CHORD...)\n"
    "      applies one transform to chord I with its neighbours\n"
    "  suggest [--key ROOT --mood M] [--complexity LEVEL] [--voicing NAME] [--after I]\n"
    "          [--json] (--records JSON | CHORD...)\n"
    "      proposes chords to follow chord I (default: the last)\n"
    "  parse TEXT [--key ROOT --mood M] [--single] [--json]\n"
    "      the chords typed text reads as (symbols or roman numerals)\n"
    "  export midi -o FILE|DIR/ [--bpm N] [--arp MODE] [--rate R] [--triplet] [--dotted]\n"
    "              [--key ROOT --mood M] [--flats] (--records JSON | CHORD...)\n"
    "      a Standard MIDI File with the arpeggio written out\n"
    "  export wav -o FILE|DIR/ [--bpm N] [--arp MODE] [--rate R] [--triplet] [--dotted]\n"
    "             [--free-run] [--loop START END] [--sample-rate 44100|48000] [--key ROOT --mood "
    "M]\n"
    "             [--flats] (--records JSON | CHORD...)\n"
    "      the progression (or the beats START..END) rendered through the synthesizer\n"
    "  play [--bpm N] [--arp MODE] [--rate R] [--triplet] [--dotted] [--free-run] [--metronome]\n"
    "       [--loop] [--device NAME] (--records JSON | CHORD...) | play --list-devices\n"
    "      plays the progression on the default audio output or the device NAME (as listed,\n"
    "      \"JACK: system\", or its name alone); Ctrl+C stops a loop\n"
    "  link encode [--key ROOT --mood M] [--bpm N] [--voicing NAME] [--arp MODE] [--locks 1010]\n"
    "              (--records JSON | CHORD...)\n"
    "  link decode (LINK_OR_PAYLOAD | - | @FILE) [--json]\n"
    "      a whole session as a share link, and back\n"
    "  session show [--json] | session export FILE\n"
    "      the desktop workbench's stored session\n"
    "  import FILE [--key ROOT --mood M] [--json]\n"
    "      the block chords of a Standard MIDI File as cards\n"
    "  workbench [--key ROOT] [--mood M] [--complexity LEVEL] [--seed N]\n"
    "      a fresh progression with its analysis\n"
    "  midi list [--json] | midi send --port NAME [--channel 1-16] [--bpm N]\n"
    "           (--records JSON | CHORD...) | midi monitor --port NAME [--step]\n"
    "      lists MIDI ports, plays block chords to an output, or shows what an input plays\n"
    "\n"
    "--records takes JSON, @FILE (read from FILE) or - (read from standard input).\n"
    "exit status: 0 done, 2 bad input (options, chords, records, links, files read),\n"
    "1 the system failed (a file not written, no audio device, MIDI unavailable),\n"
    "130 stopped by Ctrl+C.\n";

// A function-local static is built on first call, so the table is ready whenever main first looks
// a name up, whatever order other files initialise in. Lookup is an exact, case-sensitive match on
// the first argument.
const std::map<std::string, std::function<int(const std::vector<std::string>&)>>& commands() {
  static const std::map<std::string, std::function<int(const std::vector<std::string>&)>> table{
      {"analyze", zandiro::cli::runAnalyze},   {"generate", zandiro::cli::runGenerate},
      {"identify", zandiro::cli::runIdentify}, {"transform", zandiro::cli::runTransform},
      {"suggest", zandiro::cli::runSuggest},   {"workbench", zandiro::cli::runWorkbench},
      {"import", zandiro::cli::runImport},     {"export", zandiro::cli::runExport},
      {"parse", zandiro::cli::runParse},       {"link", zandiro::cli::runLink},
      {"session", zandiro::cli::runSession},   {"midi", zandiro::cli::runMidi},
      {"play", zandiro::cli::runPlay},
  };
  return table;
}

}  // namespace

// The program name is dropped, so args[0] is the command word.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help is recognised only in first place; "analyze --help" is passed on to the analyze command
  // instead.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kUsage;
    // An explicit help request succeeds, while a bare call prints the same text but exits as bad
    // input.
    return args.empty() ? zandiro::cli::kExitBadInput : zandiro::cli::kExitSuccess;
  }
  // --version is likewise recognised only as the first argument.
  if (args[0] == "--version") {
    std::cout << "zandiro-cli " << zandiro::kVersion << " (" << zandiro::mediaLibraryVersion()
              << ")\n";
    return 0;
  }
  // An unknown command is refused before any command code runs.
  auto command = commands().find(args[0]);
  if (command == commands().end()) {
    std::cerr << "zandiro-cli: unknown command \"" << args[0] << "\" (see zandiro-cli --help)\n";
    return zandiro::cli::kExitBadInput;
  }
  try {
    // The command receives only the arguments after its own name.
    return command->second({args.begin() + 1, args.end()});
  } catch (const zandiro::cli::UsageError& error) {
    std::cerr << "zandiro-cli " << args[0] << ": " << error.what() << "\n";
    return zandiro::cli::kExitBadInput;
  } catch (const std::bad_alloc& error) {
    std::cerr << "zandiro-cli " << args[0] << ": out of memory\n";
    return zandiro::cli::kExitSystemFailure;
  } catch (const std::filesystem::filesystem_error& error) {
    std::cerr << "zandiro-cli " << args[0] << ": " << error.what() << "\n";
    return zandiro::cli::kExitSystemFailure;
  } catch (const std::exception& error) {
    // Anything else stems from what the command was given.
    std::cerr << "zandiro-cli " << args[0] << ": " << error.what() << "\n";
    // Any other exception maps to the bad-input exit status.
    return zandiro::cli::kExitBadInput;
  }
}
