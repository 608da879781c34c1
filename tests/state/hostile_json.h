#pragma once

#include <cstddef>
#include <string>

namespace zandiro::store_test {

// Values that crashed or stalled the program when it met them, kept as
// generators: the files themselves are only brackets.

inline std::string nestedArrays(size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

// A stored session whose progression nests 50,000 levels deep: dumping it
// recursed off the stack.
inline std::string deeplyNestedSession() {
  return R"({"progression":)" + nestedArrays(50'000) + "}";
}

// The 140 KB store file with a member nested about 70,000 levels deep that
// crashed every start (the recursive copy made by every write).
inline std::string deeplyNestedStoreFile() {
  return R"({"brevika-theme-v2":"dark","later":)" + nestedArrays(70'000) + "}";
}

}  // namespace zandiro::store_test
