/*
 * Replaces the global operator new and delete so that each allocation and free reports malloc's
 * usable size to countAllocation, which charges the innermost AllocationCounter open on the
 * calling thread. Counters nest like a stack: each remembers the one it shadows and restores it
 * when destroyed, so they must end in reverse order of creation. Frees lower the bytes held but
 * not the allocation count, and peak follows the highest bytes held.
 */
#include "allocation_counter.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace zandiro::testing {

namespace {
// Thread-local, so a counter sees only its own thread's allocations.
thread_local AllocationCounter* active = nullptr;
}

AllocationCounter::AllocationCounter() : outer(active) { active = this; }
AllocationCounter::~AllocationCounter() { active = outer; }

void countAllocation(long long bytes) {
  if (active == nullptr) return;
  // A call with zero bytes, the default argument, counts as an allocation; a free of memory taken
  // before the counter opened still subtracts, so held can fall below zero while peak stays at
  // least 0.
  if (bytes >= 0) ++active->allocations;
  active->held += bytes;
  // For example, taking 32 and then 16 bytes, freeing the 32 and taking 8 gives held 32, 48, 16,
  // 24 and peak 48.
  active->peak = std::max(active->peak, active->held);
}

}  // namespace zandiro::testing

// Every allocation of this test binary passes here; it is counted only while
// an AllocationCounter is open on the allocating thread.
namespace {
// Allocation and free measure the same block the same way, so they cancel exactly.
long long usableBytes(void* memory) {
  return memory == nullptr ? 0 : static_cast<long long>(malloc_usable_size(memory));
}
void release(void* memory) noexcept {
  if (memory != nullptr) zandiro::testing::countAllocation(-usableBytes(memory));
  std::free(memory);
}
}  // namespace

void* operator new(std::size_t size) {
  // A zero request becomes one byte, so that an empty allocation does not get a null pointer and
  // throw.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    zandiro::testing::countAllocation(usableBytes(memory));
    return memory;
  }
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void* operator new(std::size_t size, std::align_val_t alignment) {
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc needs a size that is a multiple of the alignment: 10 bytes at 64 round up to (10
  // + 63) / 64 * 64 = 64.
  if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) {
    zandiro::testing::countAllocation(usableBytes(memory));
    return memory;
  }
  throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
  return ::operator new(size, alignment);
}

// Each delete form ignores its size and alignment, since free releases memory from both malloc and
// aligned_alloc.
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { release(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { release(memory); }
