// Loudness as ITU-R BS.1770-4 measures it: K-weighted mean square over 400 ms blocks that
// overlap by 75 %, gated at -70 LUFS and 10 LU below the ungated mean. Mono or stereo, both
// channels weighted 1. Standard library only, so the sound tests, the synthesiser's checks and
// the recording tool measure alike.
#pragma once

#include <cstddef>
#include <vector>

namespace eggfall::audiometer {

// Below the absolute gate (or for silence) the integrated loudness is this.
inline constexpr double kSilentLufs = -70.0;

class LoudnessMeter {
public:
    LoudnessMeter(int rate, int channels);

    // Adds interleaved samples, full scale at +-1.
    void add(const float* interleaved, std::size_t frames);

    double integrated() const;  // LUFS over everything added, gated
    // The loudest 400 ms block (momentary) and 3 s window (short-term), in LUFS. A sound
    // shorter than the window is measured as if silence followed it.
    double momentary_max() const;
    double short_term_max() const;
    double seconds() const { return static_cast<double>(frames_) / rate_; }

private:
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double z1 = 0, z2 = 0;
        double run(double x);
    };
    double window_max(std::size_t hops) const;
    // The 100 ms hops' energy so far, the unfinished one last.
    std::vector<double> hop_energies() const;

    int rate_;
    int channels_;
    std::size_t hop_;  // samples in 100 ms
    std::size_t frames_ = 0;
    std::vector<Biquad> shelf_, highpass_;  // one of each per channel
    std::vector<double> hops_;              // finished 100 ms hops: summed channel energy
    double current_ = 0;                    // energy of the hop being filled
    std::size_t in_current_ = 0;
};

// The loudness of a 400 ms (or longer) mean-square energy, as BS.1770 writes it.
double lufs_of_energy(double mean_square);

}  // namespace eggfall::audiometer
