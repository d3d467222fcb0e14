#pragma once
// The game's random numbers: one seeded generator on the main thread.

#include <cstdint>

namespace Torvik::Engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    /// Uniform in [min, max].
    static float Range(float min, float max);
    /// Uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// Uniform in [0, 1].
    static float Value();
};

}  // namespace Torvik::Engine
