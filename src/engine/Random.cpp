#include "engine/Random.h"

namespace engine {

Random& Random::Shared() {
    static Random shared(static_cast<std::uint32_t>(0x5eed));
    return shared;
}

void Random::InitState(std::uint32_t seed) {
    // Spread the seed over the four words with the usual linear recurrence so
    // that nearby seeds give unrelated streams.
    x_ = seed;
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
}

std::uint32_t Random::NextUInt() {
    std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the draw unbiased enough for game use without a loop.
    auto r = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

float Random::Value() {
    return static_cast<float>(NextUInt() & 0x7fffff) / 8388607.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

double Random::NextDouble() {
    return static_cast<double>(NextUInt()) / 4294967296.0;
}

}  // namespace engine
