// The cost of drawing one play-room frame (and a map page) with the software renderer (what a
// phone without a GPU path, and the headless screenshot, pay), next to the cost of one
// simulation step.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/wiring.hpp"
#include "core/game.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace {

using namespace eggfall;

struct PlayingGame {
    explicit PlayingGame(const char* room = "play", int frames = 1500)
        : room(room), frames(frames), hp(dir(), 11), platform(hp.platform()), game(platform) {
        hp.device.echo_log = false;
        wire_game(game);
        game.start(1280, 720);
        game.autoplay = true;
        restart();
    }
    // Well into a level: hens laying, eggs on every shelf, chicks running.
    void restart() {
        game.world.goto_room(room);
        game.settle_room_change();
        for (int i = 0; i < frames; ++i) game.step(InputFrame{}), hp.tick();
    }
    // Past this the level may be over and everything frozen under its outcome screen.
    bool worn_out() const { return game.state.time_left < 30 * F || game.state.stopped; }
    static std::string dir() {
        auto d = std::filesystem::temp_directory_path() / "eggfall-bench-draw";
        std::filesystem::create_directories(d);
        return d.string();
    }
    const char* room;
    int frames;
    HeadlessPlatform hp;
    Platform platform;
    Game game;
};

// The output's size comes from the arguments; the view is letterboxed into it as in a window.
void draw_software(benchmark::State& state, PlayingGame& pg) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        SdlRenderer renderer(sdl, EGGFALL_BENCH_ASSET_DIR, pg.hp.device);
        // Sheets load (and whatever is kept for drawing is made) on first use; a steady frame
        // does not pay for that, so the warm-up draws a few frames.
        for (int i = 0; i < 3; ++i) pg.game.draw(renderer);
        for (auto _ : state) {
            pg.game.draw(renderer);
            benchmark::ClobberMemory();
        }
        // What drawing keeps in memory besides the output: the sheets as loaded, and the
        // pictures kept at the output's scale.
        state.counters["sheets_MB"] = static_cast<double>(renderer.sheet_bytes()) / (1 << 20);
        state.counters["kept_MB"] = static_cast<double>(renderer.kept_picture_bytes()) / (1 << 20);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    state.counters["pixels"] = static_cast<double>(w) * h;
}

void BM_DrawPlayRoomSoftware(benchmark::State& state) {
    PlayingGame pg;
    draw_software(state, pg);
}
BENCHMARK(BM_DrawPlayRoomSoftware)
    ->Args({853, 480})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

void BM_DrawMapPageSoftware(benchmark::State& state) {
    PlayingGame pg("map", 10);
    draw_software(state, pg);
}
BENCHMARK(BM_DrawMapPageSoftware)
    ->Args({853, 480})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

// The two frames after the view's scale changed (a window resized): the first draws the direct
// way, the second makes the pictures the frames after it draw from.
void BM_DrawPlayRoomSoftwareAfterResize(benchmark::State& state) {
    PlayingGame pg;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        SdlRenderer renderer(sdl, EGGFALL_BENCH_ASSET_DIR, pg.hp.device);
        pg.game.draw(renderer);
        for (auto _ : state) {
            renderer.drop_pictures();
            pg.game.draw(renderer);
            pg.game.draw(renderer);
            benchmark::ClobberMemory();
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawPlayRoomSoftwareAfterResize)
    ->Args({853, 480})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

void BM_StepPlayRoom(benchmark::State& state) {
    PlayingGame pg;
    for (auto _ : state) {
        if (pg.worn_out()) {
            state.PauseTiming();
            pg.restart();
            state.ResumeTiming();
        }
        pg.game.step(InputFrame{});
        pg.hp.tick();
    }
}
BENCHMARK(BM_StepPlayRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
