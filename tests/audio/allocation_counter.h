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
  // The most bytes held at once by allocations made while counting, less what
  // was freed meanwhile.
  long long peakBytes() const { return peak; }

 private:
  friend void countAllocation(long long bytes);
  int allocations = 0;
  long long held = 0;
  long long peak = 0;
  AllocationCounter* outer;
};

// Bytes above zero are allocated, below zero freed; a free is not an allocation.
void countAllocation(long long bytes = 0);

}  // namespace zandiro::testing
