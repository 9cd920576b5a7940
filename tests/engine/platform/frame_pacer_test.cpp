/*
 * Drives a FramePacer on a simulated clock and checks the waits it asks for. Frames advances the
 * clock by each frame's work and then by the wait returned, so no test sleeps and the results
 * don't depend on the machine. Since the clock is passed by reference, successive calls with the
 * same pacer continue one timeline, which is how the tests build up lateness.
 */
#include <gtest/gtest.h>

#include "engine/platform/frame_pacer.h"

namespace {

using engine::FramePacer;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// 1/60 s is 16666.67 µs; the rounding up is far inside the 100 µs tolerance used where this is
// compared.
constexpr auto kPeriod60 = microseconds(16667);

// Simulates frames that take `work` each; returns the waits the pacer asks for.
std::vector<FramePacer::Clock::duration> Frames(FramePacer& pacer,
                                                FramePacer::Clock::time_point& now,
                                                std::initializer_list<milliseconds> work, int fps) {
    std::vector<FramePacer::Clock::duration> waits;
    for (milliseconds w : work) {
        now += w;
        const auto wait = pacer.WaitAfterFrame(now, fps);
        waits.push_back(wait);
        now += wait;
    }
    return waits;
}

TEST(FramePacerTest, HoldsTheTargetRateOnAverage) {
    FramePacer pacer;
    FramePacer::Clock::time_point now{};
    const auto start = now;
    Frames(pacer, now, {milliseconds(2)}, 60);  // the first frame starts the schedule
    const auto first = now;
    // Work of 5 + 12 + 1 = 18 ms must be padded to 50 ms, so the three waits add up to about 32
    // ms.
    const auto waits = Frames(pacer, now, {milliseconds(5), milliseconds(12), milliseconds(1)}, 60);
    for (const auto& w : waits) EXPECT_GT(w, FramePacer::Clock::duration::zero());
    EXPECT_NEAR(std::chrono::duration<double>(now - first).count(), 3 * 1.0 / 60, 1e-4);
    EXPECT_GT(first, start);
}

TEST(FramePacerTest, ALateFrameIsNotFollowedByABurst) {
    FramePacer pacer;
    FramePacer::Clock::time_point now{};
    Frames(pacer, now, {milliseconds(1), milliseconds(1)}, 60);
    // Slightly late: the next frame catches up within the same schedule.
    EXPECT_EQ(Frames(pacer, now, {milliseconds(20)}, 60)[0], FramePacer::Clock::duration::zero());
    // Far behind: a new schedule starts, so the frames after it are paced normally.
    EXPECT_EQ(Frames(pacer, now, {milliseconds(100)}, 60)[0], FramePacer::Clock::duration::zero());
    // The 100 ms frame passed several deadlines. On the old schedule this frame would still be
    // overdue and get no wait; on a new one, 4 ms of work leaves about 12.7 ms.
    const auto after = Frames(pacer, now, {milliseconds(4)}, 60)[0];
    EXPECT_NEAR(std::chrono::duration<double>(after + milliseconds(4)).count(),
                std::chrono::duration<double>(kPeriod60).count(), 1e-4);
}

TEST(FramePacerTest, UncappedAndVsyncBoundRatesDoNotWait) {
    FramePacer pacer;
    FramePacer::Clock::time_point now{};
    for (const auto& w : Frames(pacer, now, {milliseconds(1), milliseconds(1)}, -1))
        EXPECT_EQ(w, FramePacer::Clock::duration::zero());
    EXPECT_EQ(FramePacer::EffectiveTarget(60, true, 60), 0) << "vertical sync paces already";
    // A target below the refresh rate keeps its own cap, because vertical sync alone would let 60
    // frames through.
    EXPECT_EQ(FramePacer::EffectiveTarget(30, true, 60), 30);
    EXPECT_EQ(FramePacer::EffectiveTarget(60, false, 60), 60);
    EXPECT_EQ(FramePacer::EffectiveTarget(60, true, 0), 60) << "unknown refresh rate";
}

}  // namespace
