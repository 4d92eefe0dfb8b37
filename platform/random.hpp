#pragma once
// A small, fully specified random generator (used by the game and by the simulated backends), so a
// seed gives the same play on every compiler and platform (the standard library's distributions
// differ between them).

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace eggfall {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t next();
    // A whole number drawn uniformly from 0 .. n-1 (n >= 1).
    int below(int n);
    // A real number drawn uniformly from [0, 1).
    double unit();
    template <class T>
    T choose(std::initializer_list<T> values) {
        return *(values.begin() + below(static_cast<int>(values.size())));
    }
    template <class T>
    T choose(const std::vector<T>& values) {
        return values[below(static_cast<int>(values.size()))];
    }

private:
    std::uint64_t s_[4]{};
};

// Mixes a number into a well-spread 64-bit value; also used to derive seeds.
std::uint64_t splitmix64(std::uint64_t& state);

}  // namespace eggfall
