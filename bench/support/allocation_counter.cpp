/*
 * Replaces the global operator new and delete for the whole binary so that heap allocations can be
 * counted while at least one AllocationScope is open. The plain and aligned forms of new go
 * through two helpers, which add to one process-wide total when the open-scope count is above
 * zero, then take the memory from malloc or aligned_alloc. A scope remembers the total at its
 * start and reports the difference, so nested scopes both see an allocation, as does a scope open
 * on another thread.
 */
#include "bench/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> gAllocations{0};
std::atomic<int> gOpenScopes{0};

// Called for every counted allocation: a debugger's breakpoint here shows where they come from.
[[gnu::noinline]] void Counted() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    asm volatile("");
}

void* Allocate(std::size_t size) {
    if (gOpenScopes.load(std::memory_order_relaxed) > 0) Counted();
    // malloc(0) may return null, which would be taken for exhausted memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (gOpenScopes.load(std::memory_order_relaxed) > 0) Counted();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment: 40 bytes at alignment 32 become 64. Size 0
    // stays 0 here and is raised to one alignment unit below.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace bench_support {

AllocationScope::AllocationScope() : start_(gAllocations.load()) {
    gOpenScopes.fetch_add(1);
}

AllocationScope::~AllocationScope() {
    gOpenScopes.fetch_sub(1);
}

std::uint64_t AllocationScope::Count() const {
    return gAllocations.load() - start_;
}

}  // namespace bench_support
