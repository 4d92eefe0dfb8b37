// The output stage's cost on the audio thread: one device buffer (1024 stereo frames, 23 ms of
// sound) through the master gain and the limiter, quiet (the limiter idle) and loud (it
// turning down), and whether it allocates (it must not: it runs on the audio thread).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/alloc_count.hpp"
#include "platform/sound_mix.hpp"

namespace eggfall {
namespace {

void BM_LimiterBuffer(benchmark::State& state) {
    const double amplitude = state.range(0) != 0 ? 3.0 : 0.3;
    std::vector<float> tone(2 * 1024);
    for (std::size_t i = 0; i < tone.size() / 2; ++i)
        tone[2 * i] = tone[2 * i + 1] =
            static_cast<float>(amplitude * std::sin(0.0713 * static_cast<double>(i)));
    std::vector<float> buffer = tone;
    mix::Limiter limiter;
    const long before = heap_allocations();
    for (auto _ : state) {
        buffer = tone;
        limiter.process(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["allocs_per_buffer"] =
        static_cast<double>(heap_allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LimiterBuffer)->Arg(0)->Arg(1)->ArgName("loud");

}  // namespace
}  // namespace eggfall
