/*
 * Replaces the program's global operator new and delete, and tallies calls of new while a shared
 * flag is up; making a counter zeroes the tally and raises the flag.
 */
#include "allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

}  // namespace

namespace Bench {

AllocationCounter::AllocationCounter() {
    gAllocations = 0;
    gCounting = true;
}

AllocationCounter::~AllocationCounter() {
    // After Stop this leaves the flag alone, so a later counter goes on counting.
    if (counting_) gCounting = false;
}

long AllocationCounter::Stop() {
    gCounting = false;
    counting_ = false;
    return gAllocations.load();
}

}  // namespace Bench

void* operator new(size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for failure here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
