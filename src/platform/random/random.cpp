/*
 * Draws integers and floats from one shared Mersenne Twister, seeded from std::random_device on
 * first use until seed replaces its state.
 */
#include "platform/random/random.h"

#include <random>

namespace pw::random {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}
}  // namespace

void seed(std::uint64_t s) {
    engine().seed(s);
}

int range(int lo, int hi) {
    // An empty range returns here without advancing the engine.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(engine());
}

float range(float lo, float hi) {
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(engine());
}

float value() {
    return range(0.0f, 1.0f);
}

}  // namespace pw::random
