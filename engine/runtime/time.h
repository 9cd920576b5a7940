#pragma once
// Game time (scaled by the global time scale), real time (unscaled), the frame delta and the
// fixed step. The engine advances it; everything else reads it.

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Inside a fixed step this is the fixed step, as physics code expects.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double GameTime();
    static double RealTime();
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
    static bool InFixedStep();
    // Between the start and the end of a frame (false between frames and before the first).
    static bool InFrame();

    // Engine side.
    static void Reset();
    static void BeginFrame(float realDeltaSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void EndFrame();
    // Fixed steps still owed for the game time that has passed.
    static bool TakeFixedStep();
};

}  // namespace engine
