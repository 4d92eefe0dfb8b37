/*
 * Measures loudness in LUFS by the K-weighted, gated method of ITU-R BS.1770. add() filters the
 * samples and sums their squares into 100 ms hops; the readings build their longer windows from
 * those sums, so no samples are kept. Filter state and the unfinished hop carry over between
 * calls, so a sound may be fed in pieces of any size, but in order.
 */
#include "loudness.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eggfall::audiometer {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kBlockHops = 4;       // 400 ms
constexpr std::size_t kShortTermHops = 30;  // 3 s
}  // namespace

// The negated test catches NaN as well as zero. A mean square of 0.1 gives -10.691.
double lufs_of_energy(double mean_square) {
    if (!(mean_square > 0)) return -std::numeric_limits<double>::infinity();
    return -0.691 + 10.0 * std::log10(mean_square);
}

double LoudnessMeter::Biquad::run(double x) {
    // Transposed direct form II.
    const double y = b0 * x + z1;
    // z1 needs the old z2, so it is updated first.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
}

LoudnessMeter::LoudnessMeter(int rate, int channels)
    : rate_(rate), channels_(channels), hop_(static_cast<std::size_t>(rate / 10)) {
    // The two stages of the K filter, derived for any rate from their analogue prototypes
    // (at 48 kHz they give the coefficients printed in the recommendation): a high shelf of
    // about +4 dB above 1.5 kHz for the head, and a high-pass near 38 Hz.
    Biquad shelf{};
    {
        const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
        // The tangent pre-warps the frequency, so the bilinear transform puts it at f0 whatever
        // the rate.
        const double k = std::tan(kPi * f0 / rate);
        const double vh = std::pow(10.0, gain_db / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        // Dividing by a0 here lets run() do without an a0 term.
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2.0 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2.0 * (k * k - 1.0) / a0;
        shelf.a2 = (1.0 - k / q + k * k) / a0;
    }
    Biquad hp{};
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(kPi * f0 / rate);
        const double a0 = 1.0 + k / q + k * k;
        // These sum to zero, so a constant offset adds nothing once the filter settles.
        hp.b0 = 1.0;
        hp.b1 = -2.0;
        hp.b2 = 1.0;
        hp.a1 = 2.0 * (k * k - 1.0) / a0;
        hp.a2 = (1.0 - k / q + k * k) / a0;
    }
    shelf_.assign(static_cast<std::size_t>(channels), shelf);
    highpass_.assign(static_cast<std::size_t>(channels), hp);
}

void LoudnessMeter::add(const float* interleaved, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels_; ++c) {
            const double x =
                interleaved[i * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)];
            const double y = highpass_[static_cast<std::size_t>(c)].run(
                shelf_[static_cast<std::size_t>(c)].run(x));
            // Channels add with equal weight: the same signal on two channels reads about 3 dB
            // above one.
            current_ += y * y;
        }
        if (++in_current_ == hop_) {
            hops_.push_back(current_);
            current_ = 0;
            in_current_ = 0;
        }
    }
    frames_ += frames;
}

std::vector<double> LoudnessMeter::hop_energies() const {
    std::vector<double> h = hops_;
    // The unfinished hop is later divided as a full one, as if silence filled the rest.
    if (in_current_ > 0) h.push_back(current_);
    return h;
}

double LoudnessMeter::integrated() const {
    std::vector<double> h = hop_energies();
    // A sound under 400 ms is padded to one block: a steady 100 ms tone reads about 6 dB below a
    // long one.
    if (h.size() < kBlockHops) h.resize(kBlockHops, 0.0);
    const double block = static_cast<double>(kBlockHops * hop_);
    std::vector<double> blocks;
    // Blocks start one hop apart and so overlap by three quarters: 10 hops give 7 blocks.
    for (std::size_t j = 0; j + kBlockHops <= h.size(); ++j) {
        double e = 0;
        for (std::size_t k = 0; k < kBlockHops; ++k) e += h[j + k];
        blocks.push_back(e / block);
    }
    auto gated_mean = [&](double gate) {
        double sum = 0;
        std::size_t n = 0;
        for (double b : blocks) {
            if (lufs_of_energy(b) > gate) {
                sum += b;
                ++n;
            }
        }
        // Zero means that no block passed the gate.
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    const double above_absolute = gated_mean(kSilentLufs);
    if (!(above_absolute > 0)) return kSilentLufs;
    // The second gate lies 10 below the mean of the blocks that passed the first: a mean of -20
    // sets it at -30, and it never drops under kSilentLufs.
    const double relative = lufs_of_energy(above_absolute) - 10.0;
    const double mean = gated_mean(std::max(relative, kSilentLufs));
    return mean > 0 ? lufs_of_energy(mean) : kSilentLufs;
}

// Slides a sum along the hops: with a window of 4, step 6 adds h[6] and drops h[2], leaving hops 3
// to 6. With nothing added it returns kSilentLufs.
double LoudnessMeter::window_max(std::size_t hops) const {
    std::vector<double> h = hop_energies();
    // Silence after the end, so a short sound is measured whole in one window.
    h.resize(h.size() + hops - 1, 0.0);
    double best = 0, sum = 0;
    for (std::size_t j = 0; j < h.size(); ++j) {
        sum += h[j];
        if (j >= hops) sum -= h[j - hops];
        best = std::max(best, sum);
    }
    const double e = best / static_cast<double>(hops * hop_);
    return e > 0 ? std::max(lufs_of_energy(e), kSilentLufs) : kSilentLufs;
}

double LoudnessMeter::momentary_max() const { return window_max(kBlockHops); }
double LoudnessMeter::short_term_max() const { return window_max(kShortTermHops); }

}  // namespace eggfall::audiometer
