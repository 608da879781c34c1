#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace zandiro::testing {

namespace {
thread_local AllocationCounter* active = nullptr;
}

AllocationCounter::AllocationCounter() : outer(active) { active = this; }
AllocationCounter::~AllocationCounter() { active = outer; }

void countAllocation() {
  if (active != nullptr) ++active->allocations;
}

}  // namespace zandiro::testing

// Every allocation of this test binary passes here; it is counted only while
// an AllocationCounter is open on the allocating thread.
void* operator new(std::size_t size) {
  zandiro::testing::countAllocation();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void* operator new(std::size_t size, std::align_val_t alignment) {
  zandiro::testing::countAllocation();
  const auto align = static_cast<std::size_t>(alignment);
  if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
  return ::operator new(size, alignment);
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
