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

// The frames a benchmark's loop stepped and the heap allocations they made.
class FrameTally {
public:
    // Runs one frame, counting what it allocates.
    template <class Frame>
    void Count(Frame&& frame) {
        const AllocationScope scope;
        frame();
        const std::uint64_t made = scope.Count();
        allocations_ += made;
        if (made > 0) ++allocatingFrames_;
        ++frames_;
    }

    std::int64_t Frames() const { return frames_; }
    std::uint64_t Allocations() const { return allocations_; }
    double AllocationsPerFrame() const { return Share(static_cast<double>(allocations_)); }
    double AllocatingFrames() const { return Share(static_cast<double>(allocatingFrames_)); }

private:
    double Share(double n) const { return frames_ ? n / static_cast<double>(frames_) : 0.0; }

    std::uint64_t allocations_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t allocatingFrames_ = 0;
};

}  // namespace bench_support
