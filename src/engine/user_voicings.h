#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zandiro {

// A user voicing: a name and one octave offset per voice, added (times 12) to
// the chord's close-position notes from the lowest up.
struct VoicingPreset {
  std::string name;
  std::vector<int> offsets;
  friend bool operator==(const VoicingPreset&, const VoicingPreset&) = default;
};

// The user voicings of one workbench, oldest first, each name once. A value:
// copies share one table that never changes, and every change makes a new
// table, so a copy handed to an undo step, an export or another thread stays
// as it was. Copying and looking up never allocate.
class UserVoicings {
 public:
  // None at all, the voicings of a fresh workbench.
  UserVoicings() = default;
  // The presets in order; a later preset of a name already given replaces it in its place.
  explicit UserVoicings(std::span<const VoicingPreset> presets);
  UserVoicings(std::initializer_list<VoicingPreset> presets)
      : UserVoicings(std::span(presets.begin(), presets.size())) {}

  // The offsets of the preset of that name; null when there is none. The
  // pointer stays valid while this value, or a copy of it, lives.
  const std::vector<int>* find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }

  bool empty() const { return size() == 0; }
  size_t size() const { return table ? table->size() : 0; }
  std::span<const VoicingPreset> presets() const;  // oldest first
  std::vector<std::string> names() const;          // oldest first

  // A copy with the preset set: replaced in its place, or appended when new.
  [[nodiscard]] UserVoicings with(std::string name, std::vector<int> offsets) const;
  // A copy with every preset set in turn, as above.
  [[nodiscard]] UserVoicings with(std::span<const VoicingPreset> presets) const;
  // A copy without the preset of that name (the same table when there is none).
  [[nodiscard]] UserVoicings without(std::string_view name) const;

  friend bool operator==(const UserVoicings& a, const UserVoicings& b);

 private:
  using Table = std::vector<VoicingPreset>;
  static UserVoicings holding(Table presets);

  std::shared_ptr<const Table> table;  // null for none
};

}  // namespace zandiro
