/*
 * Gives each test a folder of its own, named from the suite, the test and the process id, emptied
 * when made and removed with the object, plus helpers that read or write a whole file as raw
 * bytes.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace zandiro::store_test {

// An empty folder of the test's own, removed afterwards.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path())
      : path(base / uniqueName()) {
    // Removing first means a folder left with the same name by an earlier run starts empty.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // The error_code form keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path path;

  std::vector<std::string> fileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
      names.push_back(entry.path().filename().string());
    // Sorted because a directory iterator yields entries in no set order.
    std::ranges::sort(names);
    return names;
  }

 private:
  static std::string uniqueName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "zandiro-" + std::string(test->test_suite_name()) + "-" + test->name() +
                       "-" + std::to_string(::getpid());
    std::ranges::replace(name, '/', '_');  // parameterized tests have slashes in their names
    return name;
  }
};

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  // The temporary stream is closed, and so flushed, at the end of the statement.
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

}  // namespace zandiro::store_test
