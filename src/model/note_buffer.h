#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace zandiro {

// The notes of one voiced chord, kept on the stack: identification voices many
// candidate chords per call and must not touch the heap for them. A quality has
// at most seven intervals and a style adds at most one note, so the capacity
// leaves room to spare.
class NoteBuffer {
 public:
  static constexpr size_t kCapacity = 16;

  NoteBuffer() = default;

  size_t size() const { return count; }
  bool empty() const { return count == 0; }

  int* begin() { return slots.data(); }
  int* end() { return slots.data() + count; }
  const int* begin() const { return slots.data(); }
  const int* end() const { return slots.data() + count; }

  int& operator[](size_t k) { return slots[k]; }
  int operator[](size_t k) const { return slots[k]; }

  std::span<int> notes() { return {slots.data(), count}; }
  std::span<const int> notes() const { return {slots.data(), count}; }

  // Every slot, the notes first: room for rules that add a note in place.
  std::span<int> room() { return slots; }

  // Keeps the first `size` slots as the notes; more than the capacity keeps them all.
  void resize(size_t size) { count = size < kCapacity ? size : kCapacity; }

  // A full buffer keeps the notes it has; no chord comes near the capacity.
  void push_back(int note) {
    if (count < kCapacity) slots[count++] = note;
  }

 private:
  std::array<int, kCapacity> slots{};
  size_t count = 0;
};

}  // namespace zandiro
