#pragma once
// Routines: C++20 coroutines that run on a component and wait on game time, real time, a frame,
// a condition or another routine.
//
//   engine::Routine Spawner::SpawnLoop() {
//       while (true) {
//           co_await engine::WaitSeconds{_interval};
//           SpawnOne();
//       }
//   }
//   StartRoutine(SpawnLoop());
//
// Rules that keep g++ 12 happy: write routines as member functions or free functions, never as
// capturing lambdas, and keep one co_await per statement.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct InvokeHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const InvokeHandle&) const = default;
};

enum class WaitKind { NextFrame, GameSeconds, RealSeconds, Until, Routine };

struct WaitState {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    std::function<bool()> condition;
    std::uint64_t routine = 0;
};

class Routine {
public:
    struct promise_type {
        promise_type() {}  // user-declared: g++ 12 would otherwise aggregate-init from arguments
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from a free list, so steady-state routines do not touch the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* pointer, std::size_t size);

        WaitState wait;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

namespace detail {
void SetWait(Routine::Handle handle, WaitState wait);
double NowGame();
double NowReal();
}  // namespace detail

struct RoutineAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Resumes on the first frame whose game time is at least `seconds` later.
struct WaitSeconds : RoutineAwaiter {
    float seconds = 0;
    explicit WaitSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, {WaitKind::GameSeconds, detail::NowGame() + seconds, {}, 0});
    }
};

// Like WaitSeconds in unscaled real time.
struct WaitRealSeconds : RoutineAwaiter {
    float seconds = 0;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, {WaitKind::RealSeconds, detail::NowReal() + seconds, {}, 0});
    }
};

struct NextFrame : RoutineAwaiter {
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, {}); }
};

// Checked once per frame after the frame update.
struct WaitUntil : RoutineAwaiter {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Routine::Handle h) {
        detail::SetWait(h, {WaitKind::Until, 0, std::move(condition), 0});
    }
};

// Waits until another routine has finished or was stopped.
struct WaitRoutine : RoutineAwaiter {
    RoutineHandle routine;
    explicit WaitRoutine(RoutineHandle r) : routine(r) {}
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, {WaitKind::Routine, 0, {}, routine.id});
    }
};

}  // namespace engine
