/*
 * Parses one subcommand's words against the declared flag and valued-option sets, splitting them
 * into flags, option values and positionals. A value may be written "--name=value" or "--name
 * value", and "--" ends option parsing. Any undeclared option throws UsageError.
 */
#include "cli/cli_args.h"

#include <charconv>

namespace zandiro::cli {

CliArgs::CliArgs(const std::vector<std::string>& args, const std::set<std::string>& flags,
                 const std::set<std::string>& valued) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only words starting with "--", plus the exact word "-o", are treated as options. So "-"
    // (standard input), "-3" and even "-o=FILE" stay positional.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-' || (arg[1] != '-' && arg != "-o")) {
      positional_.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> inlineValue;
    // The split is at the first '=', so "--key=C=x" gives the value "C=x".
    if (auto eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    if (flags.count(name)) {
      if (inlineValue) throw UsageError("option " + name + " takes no value");
      flags_.insert(name);
    } else if (valued.count(name)) {
      if (inlineValue) {
        // A repeated option keeps its last value.
        values_[name] = *inlineValue;
      } else if (i + 1 < args.size()) {
        // The next word is taken as the value even if it looks like an option: "--key --json" sets
        // --key to "--json".
        values_[name] = args[++i];
      } else {
        throw UsageError("option " + name + " needs a value");
      }
    } else {
      throw UsageError("unknown option " + name);
    }
  }
}

bool CliArgs::has(const std::string& option) const {
  // A valued option also counts as present.
  return flags_.count(option) || values_.count(option);
}

std::optional<std::string> CliArgs::value(const std::string& option) const {
  auto it = values_.find(option);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::optional<int> intOption(const CliArgs& args, const std::string& option, int min, int max) {
  auto text = args.value(option);
  if (!text) return std::nullopt;
  int number = 0;
  // from_chars refuses leading spaces and '+', and the end check refuses trailing text such as
  // "12x". An out-of-range number gives an error code rather than wrapping.
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
  if (error != std::errc{} || end != text->data() + text->size() || number < min || number > max)
    throw UsageError(option + " must be a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", got \"" + *text + "\"");
  return number;
}

}  // namespace zandiro::cli
