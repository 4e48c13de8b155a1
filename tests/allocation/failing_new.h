#pragma once

// A test-only seam: this binary replaces the global operator new, and while
// a FailingAllocations is alive the allocations it names throw
// std::bad_alloc, on every thread, as a machine out of memory would. The
// library is not changed for it; it sees a failing heap.
namespace allocation {

class FailingAllocations {
 public:
  enum class Mode {
    kOnly,        // the allocation numbered `first` fails, those after it succeed
    kFromThenOn,  // the allocation numbered `first` and every one after it fail
    kNever,       // nothing fails; the allocations are only counted
  };

  // A heap short of large blocks: the first `granted` allocations of at
  // least large_bytes succeed, every later one fails, the small ones never.
  // So a call's first few large scratch buffers are granted and the rest
  // refused, as a machine near the end of its memory would.
  FailingAllocations(long granted, unsigned long large_bytes);

  // Allocations are numbered from 0, counted from construction.
  FailingAllocations(long first, Mode mode);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  long attempts() const;  // allocations asked for so far
  long failures() const;  // of which failed
};

}  // namespace allocation
