/*
 * Backs the Routine type with pooled frame memory, exception handling and ownership of the
 * coroutine handle. The promise's operator new and delete both go through one static pool, so a
 * frame that ends leaves its block for the next frame of a similar size. The detail functions let
 * the awaiters in the header store a wait and read the clocks without including time.h.
 */
#include "engine/runtime/routine.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <new>

#include "engine/base/log.h"
#include "engine/runtime/time.h"

namespace engine {
namespace {

// Size-class free lists for coroutine frames. Frames of one routine function all have the
// same size, so after warm-up every start reuses a block.
class FramePool {
public:
    static constexpr std::size_t kClassSize = 64;
    static constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

    void* Allocate(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        if (Block* b = free_[c]) {
            free_[c] = b->next;
            return b;
        }
        // Allocates the whole class size and not just `size`, since the block may later serve a
        // larger frame of the same class.
        return ::operator new((c + 1) * kClassSize);
    }

    // `size` must be the value given to Allocate, because it alone decides between the free list
    // and the heap.
    void Release(void* p, std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(p);
            return;
        }
        auto* b = static_cast<Block*>(p);
        // The link lives inside the freed block itself, so idle blocks need no bookkeeping memory.
        b->next = free_[c];
        free_[c] = b;
    }

    ~FramePool() {
        for (Block*& head : free_)
            while (head) {
                Block* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }

private:
    struct Block {
        Block* next;
    };
    static std::size_t ClassOf(std::size_t size) {
        // Rounds up to whole 64-byte units, counted from zero: 64 bytes give class 0, 65 give
        // class 1, 2048 give class 31, and 2049 give class 32, which is past the pool.
        return (size + kClassSize - 1) / kClassSize - 1;
    }
    std::array<Block*, kClasses> free_{};
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return Pool().Allocate(size);
}
void Routine::promise_type::operator delete(void* pointer, std::size_t size) {
    Pool().Release(pointer, size);
}

// The exception ends here and is only logged. The coroutine then goes on to its final suspend, so
// the scheduler sees it as done, just like a routine that returned.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        log::Error("routine failed: {}", e.what());
    } catch (...) {
        log::Error("routine failed with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test a self-move would destroy the frame and then keep the dangling handle.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {
void SetWait(Routine::Handle handle, WaitState wait) {
    handle.promise().wait = std::move(wait);
}
double NowGame() {
    return Time::GameTime();
}
double NowReal() {
    return Time::RealTime();
}
}  // namespace detail

}  // namespace engine
