/*
 * Produces repeatable random numbers from integer arithmetic: splitmix64 expands a seed into four
 * state words, which next() then advances.
 */
#include "platform/random.hpp"

namespace eggfall {

std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::reseed(std::uint64_t seed) {
    std::uint64_t st = seed;
    // Successive outputs differ, so the four words can't all be zero, a state next() would never
    // leave.
    for (auto& s : s_) s = splitmix64(st);
}

static inline std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::below(int n) {
    if (n <= 1) return 0;
    const std::uint64_t bound = static_cast<std::uint64_t>(n);
    // Rejection keeps every value exactly equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
    // For n = 10 the limit is UINT64_MAX - 5, a multiple of 10; draws from there up are repeated.
    std::uint64_t v;
    do {
        v = next();
    } while (v >= limit);
    return static_cast<int>(v % bound);
}

// The top 53 bits fit a double exactly, so the result stays below 1.
double Random::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

}  // namespace eggfall
