// Heap allocation counting for every benchmark of this binary: alloc_counter.cpp replaces the
// global operator new, so any bench can read how many allocations a stretch of code made.
// Rule: counting is always on and costs one relaxed atomic add per allocation; nothing else in the
// allocation path changes.
#pragma once

#include <cstdint>

namespace nightwall::bench {

/// Allocations (every form of operator new) since the process started.
std::uint64_t AllocationCount();

/// Counts the allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace nightwall::bench
