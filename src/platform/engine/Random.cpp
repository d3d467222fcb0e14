/*
 * Draws its numbers from one Mersenne Twister, seeded from the system until Seed starts a
 * repeatable sequence.
 */
#include "platform/engine/Random.h"

#include <random>
#include <utility>

namespace Torvik::Engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen(std::random_device{}());
    return gen;
}
}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }
float Random::Range(float min, float max) {
    // uniform_real_distribution requires min <= max.
    if (max < min) std::swap(min, max);
    return std::uniform_real_distribution<float>(min, max)(Generator());
}
int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // This distribution includes both ends, so Range(0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}
float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace Torvik::Engine
