/*
 * Declares the entry point of each zandiro-cli subcommand. Each one takes the words after its name
 * and returns a process exit status. runExport passes its remaining words to runExportMidi or
 * runExportWav, chosen by its first word.
 */
#pragma once

#include <string>
#include <vector>

namespace zandiro::cli {

// Each subcommand takes the arguments after its name and returns the exit status.
int runAnalyze(const std::vector<std::string>& args);
int runGenerate(const std::vector<std::string>& args);
int runIdentify(const std::vector<std::string>& args);
int runTransform(const std::vector<std::string>& args);
int runSuggest(const std::vector<std::string>& args);
int runWorkbench(const std::vector<std::string>& args);
int runExportMidi(const std::vector<std::string>& args);
int runImport(const std::vector<std::string>& args);
int runExport(const std::vector<std::string>& args);
int runExportWav(const std::vector<std::string>& args);
int runPlay(const std::vector<std::string>& args);
int runParse(const std::vector<std::string>& args);
int runLink(const std::vector<std::string>& args);
int runSession(const std::vector<std::string>& args);
int runMidi(const std::vector<std::string>& args);

}  // namespace zandiro::cli
