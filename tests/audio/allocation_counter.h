#pragma once

namespace zandiro::testing {

// Counts the heap allocations the current thread makes while it lives. The
// media test binary replaces the global operator new to make this possible.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  int count() const { return allocations; }

 private:
  friend void countAllocation();
  int allocations = 0;
  AllocationCounter* outer;
};

void countAllocation();

}  // namespace zandiro::testing
