#pragma once
// Caps a window run's frame rate at Application::TargetFrameRate(). Deadlines advance by one
// period per frame, so the rate holds on average; a frame that runs late starts a new schedule
// instead of being followed by a burst of short frames.

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // How long to wait after a frame that ended at `now`; zero when uncapped (fps <= 0).
    Clock::duration WaitAfterFrame(Clock::time_point now, int targetFps);
    // Sleeps for WaitAfterFrame.
    void Pace(int targetFps);

    // With vertical sync at or below the target, presenting already waits for the display;
    // sleeping as well would now and then miss a refresh. Returns the cap to pace at.
    static int EffectiveTarget(int targetFps, bool vsync, int refreshRate);

private:
    Clock::time_point deadline_{};
    int lastFps_ = 0;
};

}  // namespace engine
