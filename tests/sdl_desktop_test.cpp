// The window's own parts: the simulated ad on screen and its input, and the whole windowed
// loop on SDL's dummy video driver (frames, a screenshot of the window, a failed screenshot).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.hpp"
#include "app/window.hpp"
#include "meta/switch_button.hpp"
#include "platform/banner_place.hpp"
#include "platform/headless/file_storage.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/ad_overlay.hpp"
#include "platform/sdl/desktop.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

namespace fs = std::filesystem;

// An ad network that has an interstitial or a rewarded ad on screen.
LocalAdNetwork showing_network(bool rewarded) {
    LocalAdNetwork ads(11);
    ads.init();
    for (int i = 0; i < 31; ++i) ads.tick();
    // Loads fail now and then, as a real network's do: ask until one is ready.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (rewarded ? ads.rewarded_loaded() : ads.interstitial_loaded()) break;
        rewarded ? ads.load_rewarded() : ads.load_interstitial();
        for (int i = 0; i < 91; ++i) ads.tick();
    }
    rewarded ? ads.show_rewarded() : ads.show_interstitial();
    return ads;
}

class SdlAdOverlayTest : public ::testing::Test {
protected:
    void open(int w, int h, double vw, double vh) {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(sdl);
        renderer = std::make_unique<SdlRenderer>(sdl.get(), EGGFALL_ASSET_DIR_FOR_TESTS, device);
        renderer->begin_frame(vw, vh);
        renderer->end_frame();
    }
    void TearDown() override {
        renderer.reset();
        sdl.reset();
        surface.reset();
    }
    HeadlessDevice device{1};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> sdl{nullptr, SDL_DestroyRenderer};
    std::unique_ptr<SdlRenderer> renderer;
    AdOverlay overlay;
};

TEST_F(SdlAdOverlayTest, TheBannerUsesTheBottomBarWhenThereIsOne) {
    const double wide = 480.0 * 16 / 9;
    struct Case {
        int w, h;
        float top, height;
    };
    // A tall window leaves a bar of 120 below the view; an exact fit has none.
    for (const Case c : {Case{1280, 960, 910, 50}, Case{1280, 720, 684, kBannerHeight},
                         Case{1280, 760, 724, kBannerHeight}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        open(c.w, c.h, wide, 480);
        LocalAdNetwork ads;
        ads.create_banner(0, 0);
        overlay.draw(*renderer, ads);
        EXPECT_EQ(overlay.banner_rect().y, c.top);
        EXPECT_EQ(overlay.banner_rect().h, c.height);
        EXPECT_EQ(overlay.banner_rect().y + overlay.banner_rect().h, c.h) << "at the bottom";
        EXPECT_EQ(overlay.close_rect().w, 0);
        ads.hide_banner();
        overlay.draw(*renderer, ads);
        EXPECT_EQ(overlay.banner_rect().h, 0);
    }
}

TEST_F(SdlAdOverlayTest, AShowingAdTakesAllInputAndClosesOnBackOrItsCloseBox) {
    open(1280, 720, 480.0 * 16 / 9, 480);
    for (const bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        struct Case {
            InputEvent::Type type;
            bool on_close;
            bool closes;
        };
        for (const Case c : {Case{InputEvent::Type::press, true, false},
                             Case{InputEvent::Type::release, false, false},
                             Case{InputEvent::Type::key, false, false},
                             Case{InputEvent::Type::release, true, true},
                             Case{InputEvent::Type::back, false, true}}) {
            LocalAdNetwork ads = showing_network(rewarded);
            ASSERT_NE(ads.showing(), LocalAdNetwork::Showing::none);
            overlay.draw(*renderer, ads);
            const SDL_FRect box = overlay.close_rect();
            ASSERT_GT(box.w, 0);
            InputEvent ev;
            ev.type = c.type;
            // Window coordinates at half the output's density: the overlay's box is in pixels.
            ev.window_x = (c.on_close ? box.x + box.w / 2 : 640.0f) / 2;
            ev.window_y = (c.on_close ? box.y + box.h / 2 : 360.0f) / 2;
            EXPECT_TRUE(ad_takes_input(ads, overlay, ev, 2.0));
            EXPECT_EQ(ads.showing() == LocalAdNetwork::Showing::none, c.closes);
        }
    }
    // With no ad on screen the game gets everything.
    LocalAdNetwork idle;
    InputEvent back;
    back.type = InputEvent::Type::back;
    EXPECT_FALSE(ad_takes_input(idle, overlay, back, 1.0));
}

TEST_F(SdlAdOverlayTest, TheCardCountsDownTheSecondsLeft) {
    open(640, 360, 640, 360);
    LocalAdNetwork ads = showing_network(true);
    overlay.draw(*renderer, ads);
    SDL_RenderFlush(sdl.get());
    // The card is light and covers the middle; the shade darkens the corners.
    const auto* px = static_cast<const Uint8*>(surface->pixels);
    auto lum = [&](int x, int y) {
        const Uint8* p = px + y * surface->pitch + x * 4;
        return p[0] + p[1] + p[2];
    };
    EXPECT_GT(lum(320, 250), 600);
    EXPECT_LT(lum(5, 5), 60);
    EXPECT_GT(ads.showing_frames_left(), 0);
}

// ---- The windowed loop on the dummy video driver ---------------------------------------

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        options.save_dir = dir.file("save");
        options.asset_dir = EGGFALL_ASSET_DIR_FOR_TESTS;
        options.seed = 5;
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    testing::TempDir dir;
    AppOptions options;
};

TEST_F(SdlWindowTest, RunsTheGivenFramesAndSavesWhatTheWindowShows) {
    options.frames = 20;
    EXPECT_EQ(run_window(options), 0);
    options.screenshot = dir.file("window.png");
    EXPECT_EQ(run_window(options), 0);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(IMG_Load(options.screenshot.c_str()),
                                                              SDL_FreeSurface);
    ASSERT_TRUE(shot) << IMG_GetError();
    // A 16:9 window, 1280x720 or smaller to fit the dummy display of 1024x768.
    EXPECT_LE(shot->w, 1280);
    EXPECT_NEAR(static_cast<double>(shot->w) / shot->h, 16.0 / 9, 0.01);
    // The view takes the display's 4:3 shape, so the 16:9 window shows bars at its sides.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    auto at = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    };
    const SDL_Color bar = at(2, rgba->h / 2);
    EXPECT_EQ(bar.r, SdlRenderer::kBarColour.r);
    EXPECT_EQ(bar.g, SdlRenderer::kBarColour.g);
    EXPECT_EQ(bar.b, SdlRenderer::kBarColour.b);
    const int view_w = rgba->h * 4 / 3;
    const SDL_Color right_bar = at(rgba->w - 3, rgba->h / 2);
    EXPECT_EQ(right_bar.b, SdlRenderer::kBarColour.b);
    // Just inside the view's left edge the bar colour has stopped.
    const SDL_Color inside = at((rgba->w - view_w) / 2 + 3, rgba->h / 2);
    EXPECT_FALSE(inside.r == bar.r && inside.g == bar.g && inside.b == bar.b);
    SDL_FreeSurface(rgba);
    EXPECT_FALSE(fs::exists(options.screenshot + ".tmp"));
    // The save folder was the one given, not the system's.
    EXPECT_TRUE(fs::is_directory(options.save_dir));
}

TEST_F(SdlWindowTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    options.frames = 2;
    options.screenshot = dir.file("missing-folder/window.png");
    EXPECT_NE(run_window(options), 0);
    EXPECT_FALSE(fs::exists(options.screenshot));
}

TEST_F(SdlWindowTest, TheFirstFrameIsTheSameWhetherItsSheetsCameAheadOrWhenDrawn) {
    // Decoded by workers while the window opened, or each on the spot at its first draw; the
    // title and a map page, each the first frame shown.
    for (const char* room : {"", "map"}) {
        SCOPED_TRACE(*room ? room : "title");
        std::vector<std::string> shots;
        for (const int threads : {0, 3}) {
            DesktopConfig config;
            config.asset_dir = options.asset_dir;
            config.save_dir = dir.file("save-first");
            config.seed = 5;
            config.decode_threads = threads;
            config.screenshot = dir.file("first-" + std::to_string(threads) + ".png");
            StartupTrace trace;
            config.trace = &trace;
            GameSession session(false, room);
            ASSERT_EQ(run_desktop(config, session), 0);
            EXPECT_GT(trace.first_present, 0);
            std::ifstream f(config.screenshot, std::ios::binary);
            shots.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        }
        ASSERT_FALSE(shots[0].empty());
        EXPECT_TRUE(shots[0] == shots[1]) << "the first frames differ";
    }
}

// A game of one picture that moves at the steps it is told, counting the frames the window
// really draws (the loop also draws into a signature of each stepped frame and into a probe
// of the sheets a screen needs, which show nothing).
class MovingPicture : public GameHost {
public:
    explicit MovingPicture(std::vector<int> moves) : moves_(std::move(moves)) {
        sheet_.name = "spr_start_button";
        sheet_.width = 40;
        sheet_.height = 20;
    }
    void start(const Platform&, double, double) override {}
    void step(const InputFrame&) override {
        ++steps;
        if (std::find(moves_.begin(), moves_.end(), steps) != moves_.end()) x_ += 10;
    }
    void draw(Renderer& r) override {
        if (dynamic_cast<SdlRenderer*>(&r)) ++shown;
        r.begin_frame(400, 300);
        r.draw_sprite(sheet_, 0, x_, 100, 1, 1, 0, 1);
        r.end_frame();
    }
    double view_width() const override { return 400; }
    double view_height() const override { return 300; }
    int camera_width() const override { return 400; }
    int camera_height() const override { return 300; }
    void request_pause() override {}
    bool autoplay() const override { return false; }

    int steps = 0;
    int shown = 0;

private:
    std::vector<int> moves_;
    SpriteSheet sheet_;
    double x_ = 50;
};

TEST_F(SdlWindowTest, TheWindowDrawsOnlyWhenItsPictureChanged) {
    struct Case {
        const char* what;
        std::vector<int> moves;
        int shown;
    };
    // The first frame, then one for each move. Moves lie further apart than the clock's
    // catch-up, so a loaded machine running two steps at once never joins them into one.
    for (const Case& c : {Case{"at rest", {}, 1}, Case{"moved twice", {10, 25}, 3},
                          Case{"moved three times", {8, 20, 33}, 4}}) {
        SCOPED_TRACE(c.what);
        DesktopConfig config;
        config.asset_dir = options.asset_dir;
        config.save_dir = dir.file("save-moving");
        config.frames = 40;
        MovingPicture game(c.moves);
        ASSERT_EQ(run_desktop(config, game), 0);
        // Every step ran, at 60 a second, drawn or not.
        EXPECT_EQ(game.steps, 40);
        EXPECT_EQ(game.shown, c.shown);
    }
}

// The phone's lifecycle, played by a timer: the app goes to the background, comes back, and the
// loop pauses and carries on to its last frame. A QUIT after a few seconds keeps a broken loop
// from hanging the suite; the checks below then fail instead.
struct LifecycleScript {
    std::atomic<int> stage{0};
    std::atomic<int> waited{0};
    std::mutex mutex;
    std::vector<std::string> log;
    bool logged(const std::string& part) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

// Ticks of 150 ms: background, foreground, then a QUIT only some four seconds later.
constexpr int kQuitStage = 30;
// The way back waits for the loop to say it is away, however slow a loaded machine makes its
// start or its frames, but not for ever: some fifteen seconds.
constexpr int kMaxWaitTicks = 100;

Uint32 lifecycle_tick(Uint32 interval, void* param) {
    auto* script = static_cast<LifecycleScript*>(param);
    const int stage = script->stage.load();
    if (stage >= 2 && stage < kQuitStage) {
        script->stage = stage + 1;
        return interval;
    }
    if (stage == 1 && !script->logged("in the background: paused") &&
        script->waited.fetch_add(1) < kMaxWaitTicks) {
        // Sent again until the loop has seen it: one sent while the game was still starting
        // may have come before the loop listened.
        SDL_Event away{};
        away.type = SDL_APP_WILLENTERBACKGROUND;
        SDL_PushEvent(&away);
        return interval;
    }
    SDL_Event e{};
    e.type = stage == 0   ? SDL_APP_WILLENTERBACKGROUND
             : stage == 1 ? SDL_APP_DIDENTERFOREGROUND
                          : SDL_QUIT;
    // Before the window's event queue is up a push fails; try again next tick.
    if (SDL_PushEvent(&e) > 0) script->stage = stage + 1;
    return stage >= kQuitStage ? 0 : interval;
}

void collect_log(void* param, int, SDL_LogPriority, const char* message) {
    auto* script = static_cast<LifecycleScript*>(param);
    std::lock_guard<std::mutex> lock(script->mutex);
    script->log.emplace_back(message);
}

// A second game in a window on a save folder another game holds says so, in a message box
// where the system can show one and in the log, and exits 3 without playing.
TEST_F(SdlWindowTest, AStartOnASaveFolderAnotherGameHoldsIsRefused) {
    FileStorage holder(options.save_dir);
    ASSERT_EQ(holder.folder_lock(), FolderLock::State::owned);
    // Without a display the message box fails at once instead of waiting for a click.
    const char* display = std::getenv("DISPLAY");
    const std::string kept_display = display ? display : "";
    unsetenv("DISPLAY");
    LifecycleScript script;
    SDL_LogOutputFunction old_fn = nullptr;
    void* old_data = nullptr;
    SDL_LogGetOutputFunction(&old_fn, &old_data);
    SDL_LogSetOutputFunction(collect_log, &script);
    options.frames = 5;
    const int code = run_window(options);
    SDL_LogSetOutputFunction(old_fn, old_data);
    if (display) setenv("DISPLAY", kept_display.c_str(), 1);
    EXPECT_EQ(code, kExitFolderInUse);
    std::lock_guard<std::mutex> lock(script.mutex);
    int said = 0;
    for (const auto& l : script.log)
        said += l.find("Eggfall is already running with this save folder (" + options.save_dir +
                       ")") != std::string::npos;
    EXPECT_EQ(said, 1) << ::testing::PrintToString(script.log);
    EXPECT_FALSE(fs::exists(fs::path(options.save_dir) / "Save.sav"));
}

TEST_F(SdlWindowTest, TheBackgroundPausesTheLoopAndTheForegroundResumesIt) {
    LifecycleScript script;
    SDL_LogOutputFunction old_fn = nullptr;
    void* old_data = nullptr;
    SDL_LogGetOutputFunction(&old_fn, &old_data);
    SDL_LogSetOutputFunction(collect_log, &script);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    const SDL_TimerID timer = SDL_AddTimer(150, lifecycle_tick, &script);
    // Long enough that the background arrives mid-run; the run then ends on its own.
    options.frames = 60;
    const int code = run_window(options);
    SDL_RemoveTimer(timer);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
    SDL_LogSetOutputFunction(old_fn, old_data);
    EXPECT_EQ(code, 0);
    std::lock_guard<std::mutex> lock(script.mutex);
    auto index_of = [&](const std::string& part) {
        for (size_t i = 0; i < script.log.size(); ++i)
            if (script.log[i].find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    const int paused = index_of("in the background: paused");
    const int back = index_of("back in the foreground");
    EXPECT_GE(paused, 0);
    EXPECT_GT(back, paused);
    // It finished by itself, not through the timer's safety QUIT.
    EXPECT_GE(script.stage.load(), 2);
    EXPECT_LT(script.stage.load(), kQuitStage + 1);
}

// The map with its music, a player who may switch the music off there, and a trip to the
// background a few frames in. The trip is driven by the loop's own log lines, not by a timer:
// the step that sends the game away, the line that says it is away (when the device is looked
// at and the way back is sent), the line that says it is back.
class BackgroundTrip : public GameHost {
public:
    explicit BackgroundTrip(bool music_off) : session_(false, "map"), music_off_(music_off) {}

    void start(const Platform& platform, double w, double h) override {
        audio_ = dynamic_cast<SdlAudio*>(&platform.audio);
        session_.start(platform, w, h);
    }
    void step(const InputFrame& input) override {
        session_.step(input);
        ++steps_;
        if (steps_ == 2 && music_off_) {
            // The player taps the music switch, as its button does.
            Game& game = *session_.game();
            game.world.each<SwitchButton>([&](SwitchButton& b) {
                if (b.frame() == 1) b.tap_released(game);
            });
        }
        if (steps_ == 4) {
            SDL_Event e{};
            e.type = SDL_APP_WILLENTERBACKGROUND;
            SDL_PushEvent(&e);
        }
    }
    void draw(Renderer& r) override { session_.draw(r); }
    double view_width() const override { return session_.view_width(); }
    double view_height() const override { return session_.view_height(); }
    int camera_width() const override { return session_.camera_width(); }
    int camera_height() const override { return session_.camera_height(); }
    void request_pause() override { session_.request_pause(); }
    bool autoplay() const override { return session_.autoplay(); }

    // What the loop's log said, and what the audio was at that moment.
    void heard(const std::string& line) {
        if (!audio_) return;
        if (line.find("in the background: paused") != std::string::npos) {
            away = Seen{true, audio_->device_paused(), audio_->is_playing("map_song"), {}};
            // Away, the game may be ended at any moment: its saves are on the disk already.
            std::ifstream f(save_file);
            std::ostringstream text;
            text << f.rdbuf();
            away.saved = text.str();
            SDL_Event e{};
            e.type = SDL_APP_DIDENTERFOREGROUND;
            SDL_PushEvent(&e);
        }
        if (line.find("back in the foreground") != std::string::npos)
            back = Seen{true, audio_->device_paused(), audio_->is_playing("map_song"), {}};
    }

    struct Seen {
        bool logged = false;
        bool device_paused = false;
        bool music_playing = false;
        std::string saved;  // the save file as it was on the disk
    };
    std::string save_file;
    Seen away;
    Seen back;
    GameSession session_;

private:
    bool music_off_;
    SdlAudio* audio_ = nullptr;
    int steps_ = 0;
};

void hear_trip(void* param, int, SDL_LogPriority, const char* message) {
    static_cast<BackgroundTrip*>(param)->heard(message);
}

TEST_F(SdlWindowTest, InTheBackgroundTheAudioDeviceIsPausedAndTheMusicSwitchHolds) {
    for (const bool music_off : {false, true}) {
        SCOPED_TRACE(music_off ? "music switched off" : "music on");
        BackgroundTrip trip(music_off);
        DesktopConfig config;
        config.asset_dir = options.asset_dir;
        config.save_dir = dir.file(music_off ? "save-off" : "save-on");
        trip.save_file = config.save_dir + "/Save.sav";
        config.seed = 5;
        config.frames = 12;
        SDL_LogOutputFunction old_fn = nullptr;
        void* old_data = nullptr;
        SDL_LogGetOutputFunction(&old_fn, &old_data);
        SDL_LogSetOutputFunction(hear_trip, &trip);
        const int code = run_desktop(config, trip);
        SDL_LogSetOutputFunction(old_fn, old_data);
        EXPECT_EQ(code, 0);
        ASSERT_TRUE(trip.away.logged);
        ASSERT_TRUE(trip.back.logged);
        EXPECT_TRUE(trip.away.device_paused);
        EXPECT_FALSE(trip.back.device_paused);
        EXPECT_EQ(trip.back.music_playing, !music_off);
        EXPECT_EQ(trip.session_.game()->state.music_off, music_off ? 1 : 0);
        // The switch saved; that save was on the disk when the game went away.
        if (music_off) {
            EXPECT_NE(trip.away.saved.find("music = 1\n"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace eggfall
