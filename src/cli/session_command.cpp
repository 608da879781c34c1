#include <iostream>

#include "cli/commands.h"
#include "cli/export_options.h"
#include "engine/chord_json.h"
#include "state/file_key_value_store.h"
#include "state/session.h"

namespace zandiro::cli {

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
  const std::optional<std::string> text = storage.get(std::string(kSessionKey));
  const Json value = text ? Json::parse(*text, nullptr, /*allow_exceptions=*/false)
                          : Json(Json::value_t::discarded);
  if (!text || value.is_discarded()) {
    std::cerr << "No stored session\n";
    return 1;
  }
  if (verb == "show") {
    std::cout << (args.has("--json") ? value.dump() : value.dump(2)) << "\n";
    return 0;
  }
  const std::string out = value.dump(2) + "\n";
  const std::filesystem::path path = args.positional().front();
  if (!writeBinaryFile(path, {reinterpret_cast<const uint8_t*>(out.data()), out.size()})) {
    std::cerr << "zandiro-cli session: could not write " << path.string() << "\n";
    return 1;
  }
  std::cout << path.string() << "\n";
  return 0;
}

}  // namespace zandiro::cli
