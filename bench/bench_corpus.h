#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace zandiro {

// A file of the shared benchmark corpus. The folder is ZANDIRO_BENCH_CORPUS when
// set, else ../shared/bench/peers/corpus beside the source tree. A missing file
// stops the program with the path it looked for: a benchmark that quietly
// measures nothing is worse than none.
inline std::string corpusFile(std::string_view name) {
  const char* fromEnvironment = std::getenv("ZANDIRO_BENCH_CORPUS");
  const std::filesystem::path folder =
      fromEnvironment && *fromEnvironment
          ? std::filesystem::path(fromEnvironment)
          : std::filesystem::path(ZANDIRO_SHARED_BENCH_DIR) / "corpus";
  const std::filesystem::path file = folder / name;
  if (!std::filesystem::is_regular_file(file)) {
    std::fprintf(stderr, "benchmark corpus file not found: %s (set ZANDIRO_BENCH_CORPUS)\n",
                 file.c_str());
    std::exit(2);
  }
  return file.string();
}

}  // namespace zandiro
