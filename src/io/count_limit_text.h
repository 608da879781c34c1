#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zandiro {

// A whole number with thousands separators: 250000 reads "250,000".
inline std::string groupedNumber(size_t value) {
  std::string digits = std::to_string(value);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

// The one wording of every refused count: "too many notes: 250,000, at most 200,000".
inline std::string tooManyText(std::string_view noun, size_t count, size_t most) {
  return "too many " + std::string(noun) + ": " + groupedNumber(count) + ", at most " +
         groupedNumber(most);
}

}  // namespace zandiro
