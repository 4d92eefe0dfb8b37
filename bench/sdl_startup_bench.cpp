// The windowed start, from run_desktop's first line to the first frame on the screen, with its
// steps: video system, window, renderer, the platform's services (audio device, fonts), the
// game's start (save, first room) and the first frame itself. SDL's dummy video driver with
// the software renderer by default; set SDL_VIDEODRIVER (x11 under a virtual display, with
// SDL_RENDER_DRIVER=software for a software window) to measure another.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_session.hpp"
#include "platform/sdl/desktop.hpp"

namespace eggfall {
namespace {

namespace fs = std::filesystem;

fs::path save_dir() { return fs::temp_directory_path() / "eggfall-bench-startup"; }

StartupTrace start_once() {
    DesktopConfig config;
    config.asset_dir = EGGFALL_BENCH_ASSET_DIR;
    config.save_dir = save_dir().string();
    config.seed = 3;
    config.frames = 1;
    StartupTrace trace;
    config.trace = &trace;
    GameSession session(false, "");
    run_desktop(config, session);
    return trace;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Each start reads the save the one before wrote: a returning player's start.
    std::error_code ec;
    fs::remove_all(save_dir(), ec);
    start_once();
    // Each step's own time: from the step done just before it, whatever the order.
    const char* names[] = {"video", "window", "renderer", "services", "game_start", "first_frame"};
    double sum[6] = {};
    int refused = 0;
    for (auto _ : state) {
        // A virtual display now and then refuses a connection; such a start is tried again.
        StartupTrace t = start_once();
        for (int retry = 0; retry < 3 && t.first_present == 0; ++retry, ++refused) t = start_once();
        if (t.first_present == 0) {
            state.SkipWithError("the window showed no frame");
            break;
        }
        state.SetIterationTime(t.first_present);
        const double at[6] = {t.video,    t.window,  t.renderer,
                              t.services, t.started, t.first_present};
        for (int i = 0; i < 6; ++i) {
            double before = 0;
            for (int j = 0; j < 6; ++j)
                if (at[j] < at[i] && at[j] > before) before = at[j];
            sum[i] += at[i] - before;
        }
    }
    const auto ms = [&](double seconds) {
        return benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
    };
    for (int i = 0; i < 6; ++i) state.counters[std::string(names[i]) + "_ms"] = ms(sum[i]);
    state.counters["retried"] = refused;
    // The game's own part: all but SDL's opening of the video system, window and renderer.
    state.counters["own_ms"] = ms(sum[3] + sum[4] + sum[5]);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Decoding the first screen's three sheets one after another, as a cold start does.
void BM_DecodeTitleSheets(benchmark::State& state) {
    const std::string dir = std::string(EGGFALL_BENCH_ASSET_DIR) + "/sprites/";
    for (auto _ : state) {
        for (const char* name : {"spr_title_backdrop", "spr_start_button", "spr_title_chicken"}) {
            SDL_Surface* s = IMG_Load((dir + name + ".png").c_str());
            if (!s) {
                state.SkipWithError(IMG_GetError());
                return;
            }
            SDL_FreeSurface(s);
        }
    }
}
BENCHMARK(BM_DecodeTitleSheets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eggfall
