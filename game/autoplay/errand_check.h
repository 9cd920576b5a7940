/*
 * Type-erases a callable into a buffer inside the object: the constructor builds it in storage_
 * and points ops_ at a table of functions for that exact type. Calls, copies, moves and
 * destruction go through the table, and a null ops_ means that storage_ holds no object. A
 * callable may change its own captured state from one call to the next.
 */
#pragma once
// The check that tells whether an errand is over: a callable held inside the errand, so that
// planning an errand stays off the heap (the planners' checks capture a few handles and
// counters; a bigger one fails to compile).

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace game {

struct PilotView;

class ErrandCheck {
public:
    static constexpr std::size_t kRoom = 64;

    ErrandCheck() = default;
    // Without this condition the template would win over the copy constructor for a non-const
    // ErrandCheck and try to wrap it in itself.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, ErrandCheck>>>
    ErrandCheck(F&& check) {  // NOLINT(google-explicit-constructor): assigned from lambdas
        using Held = std::decay_t<F>;
        static_assert(sizeof(Held) <= kRoom && alignof(Held) <= alignof(std::max_align_t),
                      "an errand's check must fit its room");
        new (storage_) Held(std::forward<F>(check));
        ops_ = &kOps<Held>;
    }
    ErrandCheck(const ErrandCheck& other) { CopyFrom(other); }
    ErrandCheck(ErrandCheck&& other) noexcept { MoveFrom(other); }
    ErrandCheck& operator=(const ErrandCheck& other) {
        // Clear destroys the held callable, so a self-assignment would copy from a dead object.
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    ErrandCheck& operator=(ErrandCheck&& other) noexcept {
        if (this != &other) {
            Clear();
            MoveFrom(other);
        }
        return *this;
    }
    ~ErrandCheck() { Clear(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Must not be called while empty, as ops_ is followed without a check.
    bool operator()(const PilotView& view, float secondsThere) {
        return ops_->call(storage_, view, secondsThere);
    }

private:
    struct Ops {
        bool (*call)(void*, const PilotView&, float);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from);
        void (*destroy)(void*);
    };
    template <class Held>
    static constexpr Ops kOps{
        [](void* self, const PilotView& view, float there) {
            return (*static_cast<Held*>(self))(view, there);
        },
        [](void* to, const void* from) { new (to) Held(*static_cast<const Held*>(from)); },
        [](void* to, void* from) { new (to) Held(std::move(*static_cast<Held*>(from))); },
        [](void* self) { static_cast<Held*>(self)->~Held(); }};

    void Clear() {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }
    void CopyFrom(const ErrandCheck& other) {
        // ops_ is set only after the copy succeeds: if it throws, ops_ stays null and Clear will
        // not destroy an object that was never built.
        if (other.ops_) other.ops_->copy(storage_, other.storage_);
        ops_ = other.ops_;
    }
    void MoveFrom(ErrandCheck& other) {
        // The source keeps its ops_, so it still owns the moved-from callable and destroys it
        // itself.
        if (other.ops_) other.ops_->move(storage_, other.storage_);
        ops_ = other.ops_;
    }

    alignas(std::max_align_t) unsigned char storage_[kRoom];
    const Ops* ops_ = nullptr;
};

}  // namespace game
