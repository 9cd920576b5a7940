#pragma once
// Counts heap allocations made through the global operator new while a scope is open. The
// benchmark binary replaces operator new for this; nothing else in the build does.

#include <cstdint>

namespace bench_support {

class AllocationScope {
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;

    // Allocations since the scope opened.
    std::uint64_t Count() const;

private:
    std::uint64_t start_;
};

}  // namespace bench_support
