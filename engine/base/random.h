#pragma once
// The one seeded source of random draws, so that the same seed and input give the same run.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint64_t NextU64();
    // Uniform in [0, 1).
    float Value();
    // Uniform in [min, max) for ints (max exclusive, as game code expects), [min, max] for floats.
    int Range(int min, int max);
    float Range(float min, float max);

    // The process-wide source the game draws from.
    static Random& Global();

private:
    std::uint64_t s_[4] = {};
};

}  // namespace engine
