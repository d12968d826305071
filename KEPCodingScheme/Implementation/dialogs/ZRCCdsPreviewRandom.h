#pragma once

#include <cstdint>
#include <random>

// The random numbers of the behavior example: Draw(n) is a fresh draw reduced modulo n. Seeded from the
// system unless a seed is given, so that tests see one example again.
class ZRCCdsPreviewRandom
{
public:
    ZRCCdsPreviewRandom();
    explicit ZRCCdsPreviewRandom(std::uint32_t seed) : m_engine(seed) {}

    void Seed(std::uint32_t seed) { m_engine.seed(seed); }
    // 0 to n − 1; 0 for n below 1.
    int Draw(int n);

private:
    std::mt19937 m_engine;
};
