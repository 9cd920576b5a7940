/*
 * Keeps the clocks in one static state that the frame loop advances. BeginFrame moves game and
 * real time once and adds the scaled delta to the fixed-step debt; each TakeFixedStep that returns
 * true pays off one step, to be run between BeginFixedStep and EndFixedStep; EndFrame closes the
 * frame. Game time stands still during the fixed steps.
 */
#include "engine/runtime/time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
    float delta = 0;
    float unscaledDelta = 0;
    double game = 0;
    double real = 0;
    float scale = 1;
    std::uint64_t frame = 0;
    bool inFixed = false;
    bool inFrame = false;
    double fixedAccumulator = 0;
};

TimeState& State() {
    static TimeState state;
    return state;
}

// A long stall (debugger, minimised window) must not make physics run hundreds of steps.
constexpr double kMaxFixedDebt = 0.25;

}  // namespace

float Time::DeltaTime() {
    return State().inFixed ? kFixedDeltaTime : State().delta;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDelta;
}
double Time::GameTime() {
    return State().game;
}
double Time::RealTime() {
    return State().real;
}
float Time::TimeScale() {
    return State().scale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, which freezes game time while real time runs on. The new scale
    // takes effect at the next BeginFrame.
    State().scale = std::max(0.0f, scale);
}
std::uint64_t Time::FrameCount() {
    return State().frame;
}
bool Time::InFixedStep() {
    return State().inFixed;
}
bool Time::InFrame() {
    return State().inFrame;
}

void Time::Reset() {
    State() = TimeState{};
}

void Time::BeginFrame(float realDeltaSeconds) {
    TimeState& s = State();
    s.inFrame = true;
    s.unscaledDelta = realDeltaSeconds;
    s.delta = realDeltaSeconds * s.scale;
    s.real += realDeltaSeconds;
    s.game += s.delta;
    // With scale 1, a 2 s stall leaves a debt of 0.25, which is 12 steps with about 0.01 s left
    // over, although game time still advances by the full 2 s.
    s.fixedAccumulator = std::min(s.fixedAccumulator + s.delta, kMaxFixedDebt);
}

bool Time::TakeFixedStep() {
    TimeState& s = State();
    // A small tolerance keeps 0.02 s frames from drifting a step behind through rounding.
    if (s.fixedAccumulator + 1e-7 < kFixedDeltaTime) return false;
    // Subtracting keeps the remainder for later frames: at 0.03 s per frame the first frame takes
    // one step and the second takes two.
    s.fixedAccumulator -= kFixedDeltaTime;
    return true;
}

void Time::BeginFixedStep() {
    State().inFixed = true;
}
void Time::EndFixedStep() {
    State().inFixed = false;
}
void Time::EndFrame() {
    State().inFrame = false;
    // Counts completed frames, so FrameCount() is 0 throughout the first one.
    ++State().frame;
}

}  // namespace engine
