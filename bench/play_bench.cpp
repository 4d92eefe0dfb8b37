// The play room's cost per frame, at the level start and in a busy level, and a whole level
// played headless by the autoplayer, measured against real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/wiring.hpp"
#include "bench/alloc_count.hpp"
#include "core/game.hpp"
#include "items/item.hpp"
#include "items/item_commands.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/headless/memory_storage.hpp"
#include "play/egg.hpp"
#include "play/egg_generator.hpp"
#include "play/item_hooks.hpp"

namespace eggfall {
namespace {

// A game on the headless platform with the play room open, for one level, its save folder
// under `base` (the system's temporary folder by default), or its save in memory.
struct PlayRoomGame {
    explicit PlayRoomGame(
        int level, std::uint64_t seed = 1,
        const std::filesystem::path& base = std::filesystem::temp_directory_path(),
        bool save_in_memory = false)
        : dir(base / ("eggfall-play-bench-" + std::to_string(seed) + "-" + std::to_string(level))),
          hp((std::filesystem::create_directories(dir), dir.string()), seed) {
        hp.device.echo_log = false;
        const Platform p = hp.platform();
        platform = std::make_unique<Platform>(
            save_in_memory ? Platform{p.audio, p.ads, p.device, memory} : p);
        game = make_game(*platform);
        game->start(1280, 720);
        game->state.level = level;
        // The first room may be a title screen; open the play room directly.
        game->world.goto_room("play");
        game->settle_room_change();
    }
    ~PlayRoomGame() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void frame() {
        game->step(InputFrame{});
        hp.tick();
        // The recorded sound and ad operations are for dumps; nobody reads them here.
        hp.drop_ops();
    }
    std::filesystem::path dir;
    HeadlessPlatform hp;
    MemoryStorage memory;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Game> game;
};

// (a) One frame of the play room right after the level start: lines, markers, the clock.
void BM_PlayRoomFrameAtLevelStart(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<PlayRoomGame>(1);
        state.ResumeTiming();
        g->frame();
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayRoomFrameAtLevelStart)->Unit(benchmark::kMicrosecond);

// How the eggs of a busy frame carry items.
enum class Items { none, as_dealt, on_every_egg };

// Where the save folder is: on this machine's disk, or in memory (a tmpfs).
enum class SaveFolder { disk, tmpfs };
std::filesystem::path save_base(SaveFolder where) {
    // /var/tmp is kept on the disk where /tmp may be a tmpfs.
    return where == SaveFolder::tmpfs ? "/dev/shm" : "/var/tmp";
}

// (b) One frame of a busy level: wave 3 of a fast level, all four hens kept laying, many
// eggs on the shelves, the autoplayer catching them. With items as the game deals them (the
// pool rule holds them to three, the multipliers add a few), with none at all, or with one
// riding on every egg. Every caught item saves; the save folder is on the disk or on a
// tmpfs. allocs_per_frame counts the game thread's allocations (a steady frame makes none);
// writer_allocs_per_frame the save writer's, on its own thread; files_per_frame the files it
// wrote (each save and its copy, a burst of saves written once).
void busy_level_frame(benchmark::State& state, Items items, SaveFolder where = SaveFolder::disk) {
    if (!std::filesystem::is_directory(save_base(where))) {
        state.SkipWithError("no such folder for the saves");
        return;
    }
    PlayRoomGame g(9, 1, save_base(where));  // wave 3 rolls at 4: spacing 5
    if (items == Items::none) g.game->provide<ItemHooks>(nullptr);
    GameState& gs = g.game->state;
    g.game->autoplay = true;
    g.frame();
    gs.time_left = 30 * F;  // wave 3
    int max_eggs = 0;
    const auto keep_busy = [&] {
        // Every hen lays all the time, and the level never ends.
        g.game->world.each<EggGenerator>([](EggGenerator& e) {
            e.wave_on = true;
            e.wave_left = 150;
        });
        gs.time_left = std::max(gs.time_left, 20 * F);
        gs.broken = 0;
        gs.caught = 0;
        g.game->world.unfreeze_all();
        if (items == Items::on_every_egg) {
            std::string err;
            g.game->world.each<Egg>([&](Egg& e) {
                if (!e.has_item) attach_command(*g.game, e, item_time, err);
            });
        }
    };
    for (int i = 0; i < 1000; ++i) {
        keep_busy();
        g.frame();
    }
    g.game->storage.flush();
    long allocations = 0, all_allocations = 0;
    const std::uint64_t files_before = g.hp.storage.files_written();
    for (auto _ : state) {
        state.PauseTiming();
        keep_busy();
        const long before = thread_heap_allocations();
        const long all_before = heap_allocations();
        state.ResumeTiming();
        g.frame();
        state.PauseTiming();
        allocations += thread_heap_allocations() - before;
        all_allocations += heap_allocations() - all_before;
        max_eggs = std::max(max_eggs, g.game->world.count<Egg>());
        state.ResumeTiming();
    }
    g.game->storage.flush();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["writer_allocs_per_frame"] =
        static_cast<double>(all_allocations - allocations) / frames;
    state.counters["files_per_frame"] =
        static_cast<double>(g.hp.storage.files_written() - files_before) / frames;
    state.counters["eggs_in_play"] = g.game->world.count<Egg>();
    state.counters["items_in_play"] = g.game->world.count<Item>();
    state.counters["max_eggs"] = max_eggs;
    state.counters["instances"] = static_cast<double>(g.game->world.size());
}
void BM_PlayRoomFrameBusyLevel(benchmark::State& state) {
    busy_level_frame(state, Items::as_dealt);
}
BENCHMARK(BM_PlayRoomFrameBusyLevel)->Unit(benchmark::kMicrosecond);
void BM_PlayRoomFrameBusyLevelNoItems(benchmark::State& state) {
    busy_level_frame(state, Items::none);
}
BENCHMARK(BM_PlayRoomFrameBusyLevelNoItems)->Unit(benchmark::kMicrosecond);
void BM_PlayRoomFrameBusyLevelItemOnEveryEgg(benchmark::State& state) {
    busy_level_frame(state, Items::on_every_egg);
}
BENCHMARK(BM_PlayRoomFrameBusyLevelItemOnEveryEgg)->Unit(benchmark::kMicrosecond);
void BM_PlayRoomFrameBusyLevelSavesOnTmpfs(benchmark::State& state) {
    busy_level_frame(state, Items::as_dealt, SaveFolder::tmpfs);
}
BENCHMARK(BM_PlayRoomFrameBusyLevelSavesOnTmpfs)->Unit(benchmark::kMicrosecond);
void BM_PlayRoomFrameBusyLevelItemOnEveryEggSavesOnTmpfs(benchmark::State& state) {
    busy_level_frame(state, Items::on_every_egg, SaveFolder::tmpfs);
}
BENCHMARK(BM_PlayRoomFrameBusyLevelItemOnEveryEggSavesOnTmpfs)->Unit(benchmark::kMicrosecond);

// (c) A whole level played headless by the autoplayer from the room's start to its outcome
// (the win, or the clock's end), measured against real time: x_realtime is the level's frames at
// 60 a second over the time they took. Level 6 (a target of 200 in bursts of one: the clock ends
// it), level 121 (broken shelves in its pool) and level 500 (the fastest waves). The save is kept
// in memory.
void BM_WholeLevelWithAutoplayer(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double seconds = 0;
    long frames = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto g =
            std::make_unique<PlayRoomGame>(level, 1, std::filesystem::temp_directory_path(), true);
        g->game->autoplay = true;
        const long before = thread_heap_allocations();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        long n = 0;
        while (!g->game->state.stopped && n < 125 * F) {
            g->frame();
            ++n;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += n;
        state.PauseTiming();
        allocations += thread_heap_allocations() - before;
        state.counters["caught"] = g->game->state.caught;
        state.counters["broken"] = g->game->state.broken;
        g.reset();
        state.ResumeTiming();
    }
    const double per_play = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["frames"] = per_play;
    state.counters["x_realtime"] =
        per_play / F / (seconds / static_cast<double>(state.iterations()));
    state.counters["us_per_frame"] = 1e6 * seconds / static_cast<double>(frames);
    // The room is built at the start and a caught item saves: not steady frames.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_WholeLevelWithAutoplayer)
    ->Arg(6)
    ->Arg(121)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace eggfall
