/*
 * Keeps user voicing presets as a copy-on-write value. Every change copies the current presets
 * into a new vector, applies the change, and wraps the result in a shared constant table through
 * holding. Lookups walk that table by name.
 */
#include "engine/user_voicings.h"

#include <algorithm>
#include <utility>

namespace zandiro {

namespace {

// Presets are few, so a walk over them beats any index and needs no memory of its own.
template <class Presets>
auto presetNamed(Presets& presets, std::string_view name) {
  // Returns the container's end iterator when no preset has the name.
  return std::ranges::find(presets, name, &VoicingPreset::name);
}

}  // namespace

UserVoicings UserVoicings::holding(Table presets) {
  UserVoicings voicings;
  // An empty list stores no table, so removing the last preset gives a value that sizes and
  // compares like the default one.
  if (!presets.empty()) voicings.table = std::make_shared<const Table>(std::move(presets));
  return voicings;
}

UserVoicings::UserVoicings(std::span<const VoicingPreset> presets)
    : UserVoicings(UserVoicings().with(presets)) {}

const std::vector<int>* UserVoicings::find(std::string_view name) const {
  if (!table) return nullptr;
  const auto found = presetNamed(*table, name);
  return found == table->end() ? nullptr : &found->offsets;
}

std::span<const VoicingPreset> UserVoicings::presets() const {
  if (!table) return {};
  return *table;
}

std::vector<std::string> UserVoicings::names() const {
  std::vector<std::string> names;
  for (const VoicingPreset& preset : presets()) names.push_back(preset.name);
  return names;
}

UserVoicings UserVoicings::with(std::string name, std::vector<int> offsets) const {
  const VoicingPreset preset{std::move(name), std::move(offsets)};
  // A one-element span over the local preset, used up before the function returns.
  return with(std::span(&preset, 1));
}

UserVoicings UserVoicings::with(std::span<const VoicingPreset> added) const {
  if (added.empty()) return *this;
  // The existing presets are copied in order, so a replaced name keeps its position and new names
  // go to the end.
  Table next(presets().begin(), presets().end());
  for (const VoicingPreset& preset : added) {
    if (const auto found = presetNamed(next, preset.name); found != next.end())
      found->offsets = preset.offsets;
    else
      next.push_back(preset);
  }
  return holding(std::move(next));
}

UserVoicings UserVoicings::without(std::string_view name) const {
  // An absent name returns this value itself, sharing its table without copying.
  if (!contains(name)) return *this;
  Table next;
  for (const VoicingPreset& preset : presets())
    if (preset.name != name) next.push_back(preset);
  return holding(std::move(next));
}

bool operator==(const UserVoicings& a, const UserVoicings& b) {
  // Shared tables, including two null ones, are equal at once; otherwise names and offsets are
  // compared in order, so separately built equal tables match.
  return a.table == b.table || std::ranges::equal(a.presets(), b.presets());
}

}  // namespace zandiro
