#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace zandiro::cli {

// The exit statuses of every command (the README lists them).
inline constexpr int kExitSuccess = 0;
// The system failed the command: a file could not be written, no audio
// device, MIDI unavailable or a port refused.
inline constexpr int kExitSystemFailure = 1;
// The input was bad: options, chords, records, links, files to read.
inline constexpr int kExitBadInput = 2;
// Stopped by Ctrl+C (128 + SIGINT).
inline constexpr int kExitInterrupted = 130;

// Bad command-line input: printed as one line on stderr, exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The options and plain arguments of one subcommand. Options are declared up
// front, so an unknown one is an error rather than a silently ignored typo.
class CliArgs {
 public:
  CliArgs(const std::vector<std::string>& args, const std::set<std::string>& flags,
          const std::set<std::string>& valued);

  bool has(const std::string& option) const;
  std::optional<std::string> value(const std::string& option) const;
  const std::vector<std::string>& positional() const { return positional_; }

 private:
  std::set<std::string> flags_;
  std::map<std::string, std::string> values_;
  std::vector<std::string> positional_;
};

// Integer option in [min, max], or UsageError naming the option.
std::optional<int> intOption(const CliArgs& args, const std::string& option, int min, int max);

}  // namespace zandiro::cli
