// How often the audio device's thread wakes, playing and in the background: the background
// should cost a sleeping phone nothing. Counted from the thread's context switches under SDL's
// dummy audio driver (set SDL_AUDIODRIVER to count another).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_audio.hpp"

namespace eggfall {
namespace {

namespace fs = std::filesystem;

// Context switches of this process's audio threads so far (SDL names them "SDLAudio...").
long audio_thread_switches() {
    long total = 0;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("SDLAudio", 0) != 0) continue;
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return total;
}

void BM_AudioThreadWakeups(benchmark::State& state) {
    const bool background = state.range(0) != 0;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    HeadlessDevice device(1);
    device.echo_log = false;
    SdlAudio audio(EGGFALL_BENCH_ASSET_DIR, device);
    if (!audio.available()) {
        state.SkipWithError("no audio device");
        return;
    }
    audio.play("map_song", 10, true);
    if (background) audio.suspend();
    long switches = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long before = audio_thread_switches();
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        switches += audio_thread_switches() - before;
    }
    if (background) audio.unsuspend();
    state.counters["wakeups_per_s"] = seconds > 0 ? switches / seconds : 0;
}
BENCHMARK(BM_AudioThreadWakeups)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("background")
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eggfall
