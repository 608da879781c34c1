/*
 * Dispatches "export" to the MIDI or WAV export by its first word and passes the remaining words
 * on.
 */
#include <functional>
#include <map>

#include "cli/cli_args.h"
#include "cli/commands.h"

namespace zandiro::cli {

// export midi|wav ...: the first argument chooses the file kind.
int runExport(const std::vector<std::string>& rawArgs) {
  // The static table is built once, on the first call.
  static const std::map<std::string, std::function<int(const std::vector<std::string>&)>> kinds{
      {"midi", runExportMidi},
      {"wav", runExportWav},
  };
  if (rawArgs.empty()) throw UsageError("say what to export: midi or wav");
  auto kind = kinds.find(rawArgs.front());
  if (kind == kinds.end())
    throw UsageError("unknown export \"" + rawArgs.front() + "\" (midi or wav)");
  // The kind word is dropped, so the chosen command parses only its own options.
  return kind->second({rawArgs.begin() + 1, rawArgs.end()});
}

}  // namespace zandiro::cli
