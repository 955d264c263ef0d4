#pragma once
// The one generator every random draw of the game comes from; --seed sets it.
#include <cstdint>

namespace pw::random {

void seed(std::uint64_t seed);
// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int range(int minInclusive, int maxExclusive);
// A float in [minInclusive, maxInclusive].
float range(float minInclusive, float maxInclusive);
// A float in [0, 1].
float value();

}  // namespace pw::random
