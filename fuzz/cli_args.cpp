// Feeds arbitrary argument lists to the command line's parser, the text it
// prints back and the records it reads: arguments are the input split at NUL
// bytes. Parsing either succeeds or throws the usage error; nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/printable_text.h"
#include "state/chord_records_text.h"
#include "state/stored_value_limits.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t k = 0; k < size; ++k) {
    if (data[k] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[k]);
  }
  for (const std::string& arg : args) {
    const std::string printed = zandiro::cli::printableText(arg);
    for (const char c : printed) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  try {
    const zandiro::cli::CliArgs parsed(args, {"--json", "--flats", "--single"},
                                       {"--key", "--mood", "--bpm", "--records", "-o"});
    (void)zandiro::cli::intOption(parsed, "--bpm", 40, 240);
    for (const std::string& positional : parsed.positional()) (void)positional.size();
    if (const std::optional<std::string> records = parsed.value("--records")) {
      const zandiro::ChordRecordsReading reading = zandiro::readChordRecords(*records);
      check(reading.progression.size() <= zandiro::mostCarried(zandiro::Carried::Chords));
      if (!reading.problem.empty()) check(reading.progression.empty());
    }
  } catch (const zandiro::cli::UsageError&) {
  }
  return 0;
}
