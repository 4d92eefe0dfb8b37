// run_desktop: the game in a window. The platform owns the loop: events in, fixed 60 steps a
// second from measured time, one draw per displayed frame, and no work at all while the
// application is in the background.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "platform/frame_clock.hpp"
#include "platform/headless/file_storage.hpp"
#include "platform/headless/local_ads.hpp"
#include "platform/sdl/ad_overlay.hpp"
#include "platform/sdl/desktop.hpp"
#include "platform/sdl/screenshot.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_device.hpp"
#include "platform/sdl/sdl_gamepad.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sheet_loader.hpp"

namespace eggfall {

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
// Presents closer together than this mean vsync is not waiting for the screen (some drivers,
// virtual displays): wait out the rest rather than draw hundreds of identical frames.
constexpr double kMinPresentSeconds = 1.0 / 250;
// Pixels made ready ahead of need behind the first frame, at most: the biggest backdrop at
// twice its size (the map's, the screen after the title), and smaller sheets beside it. More
// would trade a first draw's wait for memory a phone keeps for the whole run.
constexpr double kAheadBytes = 16.0 * 1024 * 1024;

// Set from SDL's event filter, which phones may call from another thread.
struct Lifecycle {
    std::atomic<bool> background{false};
    // Flushed from the filter itself: a phone may stop the process soon after these events,
    // before the loop sees them (iOS gives a few seconds). Its flush may be called from any
    // thread.
    Storage* storage = nullptr;
};

int lifecycle_filter(void* userdata, SDL_Event* e) {
    auto* life = static_cast<Lifecycle*>(userdata);
    if (e->type == SDL_APP_WILLENTERBACKGROUND) life->background = true;
    if (e->type == SDL_APP_DIDENTERFOREGROUND) life->background = false;
    if ((e->type == SDL_APP_WILLENTERBACKGROUND || e->type == SDL_APP_DIDENTERBACKGROUND ||
         e->type == SDL_APP_TERMINATING) &&
        life->storage)
        life->storage->flush();
    return 1;
}

// Notes the moments of the start in the trace the caller asked for.
class StartupMarks {
public:
    explicit StartupMarks(StartupTrace* trace)
        : trace_(trace), begin_(SDL_GetPerformanceCounter()) {}
    void mark(double StartupTrace::*step) {
        if (!trace_ || trace_->*step != 0) return;
        trace_->*step = static_cast<double>(SDL_GetPerformanceCounter() - begin_) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    }

private:
    StartupTrace* trace_;
    Uint64 begin_;
};

std::string save_folder(const DesktopConfig& o, Device& device) {
    if (!o.save_dir.empty()) return o.save_dir;
    if (char* pref = SDL_GetPrefPath("Eggfall", "Eggfall")) {
        std::string folder = pref;
        SDL_free(pref);
        return folder;
    }
    device.log(std::string("the system gives no folder for saves (") + SDL_GetError() +
               "); using " + default_user_data_folder());
    return default_user_data_folder();
}

// The task bar and window switcher show this picture; without it they show a generic one.
void set_window_icon(SDL_Window* window, const std::string& icon) {
    if (icon.empty()) return;
    SDL_Surface* surface = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(icon.c_str(), "rb")) surface = IMG_Load_RW(rw, 1);
    if (!surface) {
        SDL_Log(
            "eggfall: window icon %s is missing or unreadable (%s); the system's default "
            "icon shows instead",
            icon.c_str(), SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// What the game is started with, before there is a window: the first screen's pictures are
// decoded while the window opens.
struct DesktopServices {
    explicit DesktopServices(const DesktopConfig& o)
        : device(o.os, o.seed),
          audio(o.asset_dir, device),
          ads(o.seed ? *o.seed ^ 0xADull : device.clock_seed()),
          storage(save_folder(o, device)),
          platform{audio, ads, device, storage},
          sheets(o.asset_dir + "/sprites",
                 o.decode_threads >= 0
                     ? o.decode_threads
                     : SheetLoader::threads_for(std::thread::hardware_concurrency())) {}
    SdlDevice device;
    SdlAudio audio;
    LocalAdNetwork ads;
    FileStorage storage;
    Platform platform;
    SheetLoader sheets;
};

class DesktopApp {
public:
    DesktopApp(const DesktopConfig& o, GameHost& game, DesktopServices& services,
               SDL_Window* window, SDL_Renderer* renderer, StartupMarks& marks)
        : o_(o),
          marks_(marks),
          window_(window),
          sdl_renderer_(renderer),
          device_(services.device),
          audio_(services.audio),
          ads_(services.ads),
          storage_(services.storage),
          sheets_(services.sheets),
          game_(game),
          renderer_(renderer, o.asset_dir, device_),
          gamepads_(device_),
          clock_(SDL_GetPerformanceFrequency()) {
        renderer_.use_loader(&sheets_);
    }

    int run();

private:
    bool asleep() const {
        const Uint32 flags = SDL_GetWindowFlags(window_);
        return life_.background || (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    }
    void handle(const SDL_Event& e);
    void handle_input(const InputEvent& ev);
    void sleep_until_foreground();
    void draw();
    void pace();
    void queue_the_rest();
    void prepare_one();
    Letterbox window_letterbox(int& w, int& h) const;

    const DesktopConfig& o_;
    StartupMarks& marks_;
    SDL_Window* window_;
    SDL_Renderer* sdl_renderer_;
    Lifecycle life_;
    SdlDevice& device_;
    SdlAudio& audio_;
    LocalAdNetwork& ads_;
    FileStorage& storage_;
    SheetLoader& sheets_;
    GameHost& game_;
    SdlRenderer renderer_;
    Gamepads gamepads_;
    std::vector<InputEvent> pad_events_;
    AdOverlay overlay_;
    FrameClock clock_;
    InputFrame pending_;
    bool quit_ = false;
    int exit_code_ = 0;
    long long frames_done_ = 0;
    Uint64 last_present_ = 0;
    // The pictures made ready behind the screen after the first frame, in order, at a raster.
    std::vector<const SpriteSheet*> upcoming_;
    size_t next_upcoming_ = 0;
    int upcoming_raster_ = 0;
};

void DesktopApp::queue_the_rest() {
    // A raster other than the one guessed for the first screen leaves nothing worth keeping.
    sheets_.drop_waiting();
    upcoming_.clear();
    next_upcoming_ = 0;
    upcoming_raster_ = renderer_.raster_scale();
    std::vector<const SpriteSheet*> all;
    game_.all_pictures(all);
    // The biggest first: theirs is the longest wait at a first draw. Within a budget, so that
    // memory stays near what play needs; the rest are made when first drawn.
    const auto bytes = [&](const SpriteSheet* p) {
        return 4.0 * p->width * std::max(1, p->frames) * p->height * upcoming_raster_ *
               upcoming_raster_;
    };
    std::stable_sort(all.begin(), all.end(), [&](const SpriteSheet* a, const SpriteSheet* b) {
        return bytes(a) > bytes(b);
    });
    double budget = kAheadBytes;
    for (const SpriteSheet* p : all) {
        if (renderer_.prepared(*p) || bytes(p) > budget) continue;
        budget -= bytes(p);
        upcoming_.push_back(p);
        sheets_.want(p->name, upcoming_raster_);
    }
}

void DesktopApp::prepare_one() {
    if (upcoming_raster_ == 0) return;
    // The window changed raster: what was decoded is for the old one.
    if (upcoming_raster_ != renderer_.raster_scale()) queue_the_rest();
    while (next_upcoming_ < upcoming_.size()) {
        const SpriteSheet& p = *upcoming_[next_upcoming_];
        if (renderer_.prepared(p)) {
            ++next_upcoming_;
            continue;
        }
        // One texture between two frames at most, and only once its pixels are there.
        if (sheets_.ready(p.name, upcoming_raster_)) {
            renderer_.prepare(p);
            ++next_upcoming_;
        } else {
            sheets_.want(p.name, upcoming_raster_);
        }
        return;
    }
}

Letterbox DesktopApp::window_letterbox(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
    return fit_view(game_.view_width(), game_.view_height(), w, h);
}

void DesktopApp::handle_input(const InputEvent& ev) {
    if (ev.type == InputEvent::Type::fullscreen) {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const double density = ww > 0 ? static_cast<double>(renderer_.output_width()) / ww : 1;
    if (ad_takes_input(ads_, overlay_, ev, density)) return;
    if (ev.type == InputEvent::Type::key && ev.key == GameKey::autoplay) {
        // The game flips the switch when the key reaches it; this only tells the log.
        device_.log(game_.autoplay() ? "autoplay off" : "autoplay on");
    }
    add_to_frame(pending_, ev);
}

void DesktopApp::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderer_.drop_textures();
            return;
        default:
            break;
    }
    pad_events_.clear();
    gamepads_.translate(e, pad_events_);
    for (const InputEvent& ev : pad_events_) handle_input(ev);
    int ww = 0, wh = 0;
    const Letterbox box = window_letterbox(ww, wh);
    if (auto ev = translate_event(e, box, ww, wh)) handle_input(*ev);
}

void DesktopApp::sleep_until_foreground() {
    audio_.suspend();
    // Away, the game may be ended without a word: its saves go to the disk first.
    storage_.flush();
    device_.log("in the background: paused");
    SDL_Event e;
    while (!quit_ && asleep() && SDL_WaitEvent(&e)) {
        // Taps and keys made while away are not the player's play; pads still come and go.
        if (e.type == SDL_QUIT || e.type == SDL_RENDER_TARGETS_RESET ||
            e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_CONTROLLERDEVICEADDED ||
            e.type == SDL_CONTROLLERDEVICEREMOVED)
            handle(e);
    }
    pending_ = InputFrame{};
    audio_.unsuspend();
    // Time away is not owed to the game: no burst of catch-up steps.
    clock_.reset(SDL_GetPerformanceCounter());
    // Back from an interruption, a level waits in its pause dialog rather than playing on.
    game_.request_pause();
    if (!quit_) device_.log("back in the foreground");
}

void DesktopApp::draw() {
    game_.draw(renderer_);
    overlay_.draw(renderer_, ads_);
}

void DesktopApp::pace() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 min_ticks = static_cast<Uint64>(static_cast<double>(freq) * kMinPresentSeconds);
    if (last_present_ != 0 && now - last_present_ < min_ticks) {
        const Uint64 wait_ms = (min_ticks - (now - last_present_)) * 1000 / freq;
        if (wait_ms > 0) SDL_Delay(static_cast<Uint32>(wait_ms));
    }
    last_present_ = SDL_GetPerformanceCounter();
}

int DesktopApp::run() {
    life_.storage = &storage_;
    SDL_SetEventFilter(lifecycle_filter, &life_);
    clock_.reset(SDL_GetPerformanceCounter());
    // A screenshot without a frame count is taken of the first frame.
    const long long limit = o_.frames > 0 ? o_.frames : (o_.screenshot.empty() ? -1 : 1);
    while (!quit_ && !device_.ended()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        pad_events_.clear();
        gamepads_.stick_events(pad_events_);
        for (const InputEvent& ev : pad_events_) handle_input(ev);
        if (quit_) break;
        if (asleep()) {
            sleep_until_foreground();
            continue;
        }
        int steps = clock_.advance(SDL_GetPerformanceCounter());
        if (limit >= 0) steps = static_cast<int>(std::min<long long>(steps, limit - frames_done_));
        for (int i = 0; i < steps && !device_.ended(); ++i) {
            game_.step(pending_);
            // Cleared in place, so the next frame's input reuses the storage.
            pending_.clear();
            ads_.tick();
            ++frames_done_;
        }
        if (device_.ended()) break;
        draw();
        const bool done = limit >= 0 && frames_done_ >= limit;
        if (done && !o_.screenshot.empty()) {
            std::string error;
            if (save_renderer_png(sdl_renderer_, o_.screenshot, error)) {
                device_.log("saved the window to " + o_.screenshot);
            } else {
                device_.log("screenshot failed: " + error);
                exit_code_ = 1;
            }
        }
        SDL_RenderPresent(sdl_renderer_);
        marks_.mark(&StartupTrace::first_present);
        if (done) break;
        if (upcoming_raster_ == 0) {
            queue_the_rest();
        } else {
            prepare_one();
        }
        pace();
    }
    SDL_SetEventFilter(nullptr, nullptr);
    // The game's last saves are on the disk before the window goes.
    storage_.flush();
    std::string file, why;
    while (storage_.take_failure(file, why)) device_.log("save file: " + why);
    return exit_code_;
}

SDL_Window* open_window(const DesktopConfig& o, int w, int h) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        SDL_Log("eggfall: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    set_window_icon(window, o.icon);
    return window;
}

SDL_Renderer* open_renderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        SDL_Log("eggfall: no accelerated renderer (%s); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) SDL_Log("eggfall: cannot draw in the window: %s", SDL_GetError());
    return renderer;
}

// The video drivers SDL falls back to when no display answers (over ssh, DISPLAY unset): they
// open a window nobody sees. Named in SDL_VIDEODRIVER they are what was asked for, and run.
bool asked_for_a_driver() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && *asked;
}
bool invisible_driver(const char* driver) {
    if (!driver) return true;
    for (const char* name : {"offscreen", "dummy", "evdev"})
        if (std::strcmp(driver, name) == 0) return true;
    return false;
}
constexpr const char* kNoDisplay = "eggfall: no display found; --headless runs without one";

}  // namespace

int run_desktop(const DesktopConfig& o, GameHost& game) {
    StartupMarks marks(o.trace);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (asked_for_a_driver()) {
            SDL_Log("eggfall: cannot open a window: %s", SDL_GetError());
        } else {
            SDL_Log("%s", kNoDisplay);
        }
        return 1;
    }
    if (!asked_for_a_driver() && invisible_driver(SDL_GetCurrentVideoDriver())) {
        SDL_Log("%s", kNoDisplay);
        SDL_Quit();
        return 1;
    }
    marks.mark(&StartupTrace::video);
    // Without controller support the game still runs on touch, mouse and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        SDL_Log("eggfall: game controllers are not available: %s", SDL_GetError());
    // 1280x720, or the largest 16:9 window that fits a smaller screen.
    int win_w = kWindowWidth, win_h = kWindowHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (usable.w < win_w || usable.h < win_h)) {
        const double k = std::min(usable.w * 0.95 / win_w, usable.h * 0.95 / win_h);
        win_w = std::max(320, static_cast<int>(win_w * k));
        win_h = std::max(180, static_cast<int>(win_h * k));
    }
    // The view is fitted to the shape of the display the window opens on (it opens centred on
    // the first), not the window's.
    double display_w = o.display_width, display_h = o.display_height;
    SDL_DisplayMode mode;
    const bool have_mode = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
    if (!o.display_given && have_mode) {
        display_w = mode.w;
        display_h = mode.h;
    }

    int code = 1;
    {
        DesktopServices services(o);
        marks.mark(&StartupTrace::services);
        if (services.storage.folder_lock() == FolderLock::State::taken) {
            // A second game on the same saves would write over the first one's progress.
            const std::string message = services.storage.taken_message();
            SDL_Log("eggfall: %s", message.c_str());
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Eggfall", message.c_str(), nullptr);
            code = kExitFolderInUse;
        } else {
            if (services.storage.folder_lock() == FolderLock::State::unavailable)
                services.device.log("save folder " + services.storage.folder() + ": " +
                                    services.storage.lock_problem() +
                                    "; a second game started on it would not be stopped");
            game.start(services.platform, display_w, display_h);
            marks.mark(&StartupTrace::started);
            // The first screen's pictures are decoded while the window opens, at the raster the
            // window's pixels will most likely ask for.
            const bool full = o.fullscreen && have_mode;
            const int raster =
                SdlRenderer::raster_scale_for(fit_view(game.view_width(), game.view_height(),
                                                       full ? mode.w : win_w, full ? mode.h : win_h)
                                                  .scale);
            std::vector<const SpriteSheet*> first;
            game.pictures_on_screen(first);
            for (const SpriteSheet* p : first) services.sheets.want(p->name, raster);

            SDL_Window* window = open_window(o, win_w, win_h);
            marks.mark(&StartupTrace::window);
            SDL_Renderer* renderer = window ? open_renderer(window) : nullptr;
            if (renderer) {
                marks.mark(&StartupTrace::renderer);
                SDL_RendererInfo info;
                if (SDL_GetRendererInfo(renderer, &info) == 0) services.sheets.deliver_for(info);
                {
                    DesktopApp app(o, game, services, window, renderer, marks);
                    code = app.run();
                }
                SDL_DestroyRenderer(renderer);
            }
            if (window) SDL_DestroyWindow(window);
        }
    }
    SDL_Quit();
    return code;
}

}  // namespace eggfall
