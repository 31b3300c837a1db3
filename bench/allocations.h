#pragma once
/// Counts the program's heap allocations (calls of operator new) over a stretch of a benchmark. A
/// program that uses it links allocations.cpp, which replaces the global operator new.
namespace Bench {

/// Counts from its making until Stop; counters do not nest.
class AllocationCounter {
public:
    AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    ~AllocationCounter();
    /// Ends the counting and gives the number of allocations since the making.
    long Stop();

private:
    bool counting_ = true;
};

}  // namespace Bench
