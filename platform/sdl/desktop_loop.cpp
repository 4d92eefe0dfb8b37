// run_desktop: the game in a window. The platform owns the loop: events in, fixed 60 steps a
// second from measured time, a draw only when the picture changed (a screen at rest costs its
// steps and nothing more), and no work at all while the application is in the background.
#include <SDL.h>
#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "platform/frame_clock.hpp"
#include "platform/frame_signature.hpp"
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
// What a frame would draw, by sheet, with the raster each sheet's biggest draw wants: the
// sheets a screen needs at the sharpness it shows them, to be decoded before it is drawn.
class RasterProbe : public Renderer {
public:
    struct Want {
        const SpriteSheet* sheet;
        int raster;
    };
    void set_view_scale(double scale) { scale_ = scale; }
    void begin_frame(double, double) override { wants.clear(); }
    void draw_sprite(const SpriteSheet& sprite, int, double, double, double xscale, double yscale,
                     double, double alpha) override {
        if (xscale == 0 || yscale == 0 || !(alpha > 0)) return;
        const int raster = SdlRenderer::raster_for_draw(scale_, xscale, yscale);
        for (Want& w : wants)
            if (w.sheet == &sprite) {
                w.raster = std::max(w.raster, raster);
                return;
            }
        wants.push_back({&sprite, raster});
    }
    void draw_text(double, double, const std::string&, const TextStyle&) override {}
    void end_frame() override {}

    std::vector<Want> wants;

private:
    double scale_ = 1;
};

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
    // Whether the frame the game would draw now differs from the one on the screen; takes the
    // new frame's signature either way.
    bool picture_changed(int steps);
    // Sleeps until the next step is owed: nothing changed, so nothing is drawn.
    void wait_for_next_step();
    void pace();
    // The screen changed: its pictures are decoded by the workers while the first of them is
    // drawn, rather than one after another as each is drawn.
    void want_screen();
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
    // When the clock last advanced, for the sleep until the next step.
    Uint64 advanced_at_ = 0;
    FrameSignature signature_;
    std::uint64_t shown_ = 0;
    // The window needs its picture again whatever the game draws: first frame, exposed,
    // resized, back from sleep, textures lost.
    bool redraw_ = true;
    InputFrame pending_;
    bool quit_ = false;
    int exit_code_ = 0;
    long long frames_done_ = 0;
    Uint64 last_present_ = 0;
    std::uint64_t screen_ = 0;
    RasterProbe probe_;
};

void DesktopApp::want_screen() {
    // What the screen before asked for and did not draw is of no use now.
    sheets_.drop_waiting();
    probe_.set_view_scale(renderer_.letterbox().scale);
    game_.draw(probe_);
    for (const RasterProbe::Want& w : probe_.wants)
        if (!renderer_.prepared(*w.sheet)) sheets_.want(w.sheet->name, w.raster);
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
            redraw_ = true;
            return;
        case SDL_WINDOWEVENT:
            // Shown, exposed, resized, moved to another screen: what the window holds may be
            // gone or the wrong size.
            redraw_ = true;
            break;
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
    // SDL looks for game controllers every few seconds while it waits, which wakes a sleeping
    // process for nothing; a pad plugged in meanwhile is found on waking.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    SDL_Event e;
    while (!quit_ && asleep() && SDL_WaitEvent(&e)) {
        // Taps and keys made while away are not the player's play; pads still come and go.
        if (e.type == SDL_QUIT || e.type == SDL_RENDER_TARGETS_RESET ||
            e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_CONTROLLERDEVICEADDED ||
            e.type == SDL_CONTROLLERDEVICEREMOVED)
            handle(e);
    }
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "1");
    pending_ = InputFrame{};
    redraw_ = true;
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

bool DesktopApp::picture_changed(int steps) {
    // Without a step nothing the game shows has moved.
    if (steps == 0 && !redraw_) return false;
    game_.draw(signature_);
    // The ad overlay draws from the ad network's state, not the game's.
    signature_.mix(static_cast<std::uint64_t>(ads_.banner_visible()));
    signature_.mix(static_cast<std::uint64_t>(ads_.showing()));
    signature_.mix(static_cast<std::uint64_t>((ads_.showing_frames_left() + 59) / 60));
    const bool changed = redraw_ || signature_.value() != shown_;
    shown_ = signature_.value();
    return changed;
}

void DesktopApp::wait_for_next_step() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 since = SDL_GetPerformanceCounter() - advanced_at_;
    const Uint64 owed = clock_.ticks_to_next_step();
    if (owed <= since) return;
    // Rounded up: waking a hair early would only find no step owed and sleep again. A plain
    // sleep rather than a wait for events: input waits for the next step anyway, and SDL's
    // event wait polls every millisecond while a game controller is plugged in.
    const Uint64 ms = ((owed - since) * 1000 + freq - 1) / freq;
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(ms, 100)));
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
    screen_ = game_.screens_shown();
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
        advanced_at_ = SDL_GetPerformanceCounter();
        int steps = clock_.advance(advanced_at_);
        if (limit >= 0) steps = static_cast<int>(std::min<long long>(steps, limit - frames_done_));
        for (int i = 0; i < steps && !device_.ended(); ++i) {
            game_.step(pending_);
            // Cleared in place, so the next frame's input reuses the storage.
            pending_.clear();
            ads_.tick();
            ++frames_done_;
        }
        if (device_.ended()) break;
        const bool done = limit >= 0 && frames_done_ >= limit;
        // A screenshot is read from what is drawn now, whatever the screen holds.
        if (game_.screens_shown() != screen_) {
            screen_ = game_.screens_shown();
            want_screen();
        }
        if (!picture_changed(steps) && !(done && !o_.screenshot.empty())) {
            if (done) break;
            for (int i = 0; i < steps; ++i) renderer_.idle_tick();
            wait_for_next_step();
            continue;
        }
        redraw_ = false;
        draw();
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
#if defined(__GLIBC__)
    // Sheets and kept pictures are big blocks that come and go with the screens. Each in its
    // own mapping goes back to the system when freed, instead of staying in the heap as free
    // space the window's memory still counts.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
#if defined(__linux__) && !defined(__ANDROID__)
    // The game reads no typed text, so the table of compose sequences that X's input method
    // parses from the locale's file as SDL's video starts (two thirds of that start) is an
    // empty one, unless the player named their own.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // SDL would put the software renderer's pixels on the screen through a GL texture, which
    // on a machine without a GPU loads a GL rasteriser (tens of megabytes, a dozen threads,
    // a shader compile at the first frame) only to copy a picture; the plain window surface
    // does the same copy. A GPU renderer never uses this framebuffer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
            // The first screen's pictures are decoded while the window opens, at the rasters
            // the window's pixels will most likely ask for.
            const bool full = o.fullscreen && have_mode;
            RasterProbe first;
            first.set_view_scale(fit_view(game.view_width(), game.view_height(),
                                          full ? mode.w : win_w, full ? mode.h : win_h)
                                     .scale);
            game.draw(first);
            // The biggest first: theirs is the longest wait.
            std::stable_sort(first.wants.begin(), first.wants.end(),
                             [](const RasterProbe::Want& a, const RasterProbe::Want& b) {
                                 return a.sheet->width * a.sheet->height * a.raster * a.raster >
                                        b.sheet->width * b.sheet->height * b.raster * b.raster;
                             });
            for (const RasterProbe::Want& w : first.wants)
                services.sheets.want(w.sheet->name, w.raster);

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
