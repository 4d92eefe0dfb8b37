#pragma once
// Numbers that come from outside (scripts, flags, fields set by name) reach integers only
// through these: converting a double that does not fit an integer type is undefined.

#include <cmath>
#include <limits>
#include <optional>

namespace eggfall {

// Every number a script or a flag may give; beyond it a value is refused, so nothing the
// game derives from one (positions, frames, ids) can run out of range.
inline constexpr double kOutsideNumberLimit = 1e9;

// True when the whole part of v lies in the range of Int (NaN and infinities never do).
template <class Int>
bool fits(double v) {
    if (!std::isfinite(v)) return false;
    const double t = std::trunc(v);
    constexpr int bits = std::numeric_limits<Int>::digits;  // 31 for int, 64 for uint64_t
    const double upper = std::ldexp(1.0, bits);             // first value past the range
    const double lower = std::numeric_limits<Int>::is_signed ? -upper : 0.0;
    return t >= lower && t < upper;
}

// v as Int when it is a whole number that Int holds; nothing otherwise.
template <class Int>
std::optional<Int> whole_number(double v) {
    if (!fits<Int>(v) || std::trunc(v) != v) return std::nullopt;
    return static_cast<Int>(v);
}

// v as Int, cut toward zero and held to Int's range; NaN gives 0.
template <class Int>
Int clamped_integer(double v) {
    if (std::isnan(v)) return 0;
    if (fits<Int>(v)) return static_cast<Int>(v);
    return v < 0 ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
}

}  // namespace eggfall
