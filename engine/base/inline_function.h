#pragma once
// A move-only callable kept inside the object itself: never on the heap, whatever it captures.
// A callable larger than `Capacity` bytes does not compile, so a queue of these (the channel's
// pending reports) stays off the heap once the queue itself has room.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity>
class InlineFunction;

template <class R, class... A, std::size_t Capacity>
class InlineFunction<R(A...), Capacity> {
public:
    InlineFunction() = default;

    template <class F, class T = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<T, InlineFunction> &&
                                       std::is_invocable_r_v<R, T&, A...>>>
    InlineFunction(F&& f) {  // NOLINT(google-explicit-constructor)
        static_assert(sizeof(T) <= Capacity, "the callable does not fit its inline storage");
        static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned callable");
        static_assert(std::is_nothrow_move_constructible_v<T>,
                      "moving the callable must not throw");
        ::new (static_cast<void*>(storage_)) T(std::forward<F>(f));
        ops_ = &kOps<T>;
    }

    InlineFunction(InlineFunction&& other) noexcept { Take(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }

    // Calling an empty one is a programming error.
    R operator()(A... args) { return ops_->call(storage_, std::forward<A>(args)...); }

    void Reset() {
        if (!ops_) return;
        ops_->destroy(storage_);
        ops_ = nullptr;
    }

private:
    struct Ops {
        R (*call)(void* self, A&&... args);
        // Move-constructs into `to` and destroys `from`.
        void (*relocate)(void* to, void* from);
        void (*destroy)(void* self);
    };

    template <class T>
    static constexpr Ops kOps{
        [](void* self, A&&... args) -> R {
            return (*static_cast<T*>(self))(std::forward<A>(args)...);
        },
        [](void* to, void* from) {
            T& source = *static_cast<T*>(from);
            ::new (to) T(std::move(source));
            source.~T();
        },
        [](void* self) { static_cast<T*>(self)->~T(); },
    };

    void Take(InlineFunction& other) {
        if (!other.ops_) return;
        other.ops_->relocate(storage_, other.storage_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }

    alignas(std::max_align_t) std::byte storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
