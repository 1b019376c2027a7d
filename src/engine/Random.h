#pragma once
// Seeded pseudo-random generator (xorshift128). One shared instance serves the
// game, seeded by start-up; code that must repeat itself from a seed (level
// generation) makes its own instance.

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint32_t seed = 0) { InitState(seed); }

    // The engine's shared generator (main thread only).
    static Random& Shared();

    void InitState(std::uint32_t seed);

    std::uint32_t NextUInt();
    // Uniform non-negative 31-bit integer.
    int Next() { return static_cast<int>(NextUInt() >> 1); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float Value();
    // Uniform double in [0, 1).
    double NextDouble();

  private:
    std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

}  // namespace engine
