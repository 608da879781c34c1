#include <iomanip>
#include <iostream>

#include "cli/commands.h"
#include "cli/export_options.h"
#include "engine/chord_json.h"
#include "state/bounded_json.h"
#include "state/file_key_value_store.h"
#include "state/session.h"

namespace zandiro::cli {

namespace {

// A session the workbench wrote nests four levels; one nested deeper is
// shown without indentation, which would otherwise grow with every level.
constexpr int kIndentedDepth = 8;

std::string unreadableReason(const std::string& text) {
  if (text.size() > kMaxSessionBytes)
    return "longer than " + std::to_string(kMaxSessionBytes >> 20) + " MiB";
  if (jsonNestsDeeperThan(text, kMaxJsonDepth))
    return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  return "not JSON";
}

}  // namespace

// session show|export: the desktop workbench's stored session, read from the
// same key-value store the window writes.
int runSession(const std::vector<std::string>& rawArgs) {
  if (rawArgs.empty()) throw UsageError("say show or export");
  const std::string verb = rawArgs.front();
  CliArgs args({rawArgs.begin() + 1, rawArgs.end()}, {"--json"}, {});
  if (verb != "show" && verb != "export")
    throw UsageError("unknown session command \"" + verb + "\" (show or export)");
  if (verb == "export" && args.positional().size() != 1) throw UsageError("give the file to write");

  FileKeyValueStore storage(defaultStoreFile());
  for (const auto& aside : storage.setAside())
    std::cerr << "zandiro-cli session: an unreadable store was moved aside to " << aside.string()
              << "\n";
  const std::optional<std::string> text = storage.get(std::string(kSessionKey));
  if (!text) {
    std::cerr << "No stored session\n";
    return 1;
  }
  // Bounded before anything recursive (a dump) walks it.
  const std::optional<Json> value = parseBoundedJson(*text, kMaxSessionBytes);
  if (!value) {
    std::cerr << "zandiro-cli session: the stored session cannot be read: "
              << unreadableReason(*text) << "\n";
    return 1;
  }
  const int indent = jsonNestsDeeperThan(*text, kIndentedDepth) ? -1 : 2;

  if (verb == "show") {
    // Streamed: the text is never held twice over.
    if (args.has("--json"))
      std::cout << *value << "\n";
    else
      std::cout << std::setw(indent) << *value << "\n";
    return 0;
  }
  const std::string out = value->dump(indent) + "\n";
  const std::filesystem::path path = args.positional().front();
  if (!writeBinaryFile(path, {reinterpret_cast<const uint8_t*>(out.data()), out.size()})) {
    std::cerr << "zandiro-cli session: could not write " << path.string() << "\n";
    return 1;
  }
  std::cout << path.string() << "\n";
  return 0;
}

}  // namespace zandiro::cli
