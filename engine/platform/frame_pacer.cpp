/*
 * Tracks a running deadline and the last target, turning them into a sleep after each frame.
 */
#include "engine/platform/frame_pacer.h"

#include <thread>

namespace engine {

FramePacer::Clock::duration FramePacer::WaitAfterFrame(Clock::time_point now, int targetFps) {
    if (targetFps <= 0) {
        // Makes the next capped frame count as a new target, so it does not reuse an old deadline.
        lastFps_ = 0;
        return Clock::duration::zero();
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
    const Clock::time_point next = deadline_ + period;
    // At 50 fps the period is 20 ms. With the deadline at 100, a frame ending at 115 waits until
    // 120; one ending at 130 does not wait but keeps the schedule; one ending at 145 restarts it.
    if (targetFps != lastFps_ || now > next + period) {
        // First frame, a new target, or more than a frame behind: start again from now.
        lastFps_ = targetFps;
        deadline_ = now;
    } else {
        deadline_ = next;
    }
    return deadline_ > now ? deadline_ - now : Clock::duration::zero();
}

void FramePacer::Pace(int targetFps) {
    const Clock::duration wait = WaitAfterFrame(Clock::now(), targetFps);
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

int FramePacer::EffectiveTarget(int targetFps, bool vsync, int refreshRate) {
    if (vsync && refreshRate > 0 && targetFps >= refreshRate) return 0;
    return targetFps;
}

}  // namespace engine
