/*
 * Runs the built CLI binary through the shell with every argument single-quoted. Stdout and stderr
 * go to temporary files named from the process id and a call counter, which are read back and then
 * removed. Standard input is either a given string, written to a file first, or /dev/null.
 */
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs the real zandiro-cli binary and captures what it prints.
struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  // Each single quote becomes '\'' (close the quote, an escaped quote, reopen). For example, it's
  // becomes 'it'\''s'.
  for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

inline std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `input`, when given, is what the command reads on standard input.
inline CliResult runCli(const std::vector<std::string>& args, const std::string* input = nullptr) {
  namespace fs = std::filesystem;
  // The process id plus this counter keep file names distinct between calls and between test
  // processes running at once.
  static int runs = 0;
  const fs::path dir = fs::temp_directory_path();
  const std::string stem =
      "zandiro_cli_test_" + std::to_string(::getpid()) + "_" + std::to_string(++runs);
  const fs::path outPath = dir / (stem + ".out");
  const fs::path errPath = dir / (stem + ".err");
  std::string command = shellQuote(ZANDIRO_CLI_PATH);
  for (const auto& arg : args) command += " " + shellQuote(arg);
  const fs::path inPath = dir / (stem + ".in");
  if (input) std::ofstream(inPath, std::ios::binary) << *input;
  command += " >" + shellQuote(outPath.string()) + " 2>" + shellQuote(errPath.string()) + " <" +
             (input ? shellQuote(inPath.string()) : std::string("/dev/null"));
  const int raw = std::system(command.c_str());
  CliResult result;
  // A shell that was killed by a signal rather than exiting reports status -1.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = readWholeFile(outPath);
  result.err = readWholeFile(errPath);
  fs::remove(outPath);
  fs::remove(errPath);
  if (input) fs::remove(inPath);
  return result;
}
