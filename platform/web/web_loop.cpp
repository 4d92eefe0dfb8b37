// run_web: the game in the page. The browser owns the loop: one call per animation frame,
// fixed 60 steps a second from measured time (the frame clock keeps real time down to 20
// frames a second), one draw per call, and no work at all while the page is hidden or the
// phone is held upright. A frame that needs a picture still on its way is not shown, and the
// game does not step until it is: a slow network holds the game, it never shows holes.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/frame_clock.hpp"
#include "platform/headless/local_ads.hpp"
#include "platform/web/web.hpp"
#include "platform/web/web_ad_overlay.hpp"
#include "platform/web/web_audio.hpp"
#include "platform/web/web_device.hpp"
#include "platform/web/web_input.hpp"
#include "platform/web/web_renderer.hpp"
#include "platform/web/web_storage.hpp"

namespace eggfall {

namespace {

// clang-format off
EM_JS(int, ef_page_ready, (), { return (typeof EggfallPage === "object" && EggfallPage.ready) ? 1 : 0; });
EM_JS(double, ef_display_width, (), { return EggfallPage.gfx.displayWidth(); });
EM_JS(double, ef_display_height, (), { return EggfallPage.gfx.displayHeight(); });
EM_JS(void, ef_first_frame, (), { EggfallPage.firstFrameDrawn(); });
EM_JS(void, ef_game_ended, (), { EggfallPage.gameEnded(); });
EM_JS(char*, ef_url_seed, (), {
    const v = new URLSearchParams(location.search).get("seed");
    if (v === null) return 0;
    const n = lengthBytesUTF8(v) + 1;
    const p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
EM_JS(void, ef_page_log, (const char* line), { console.log("eggfall: " + UTF8ToString(line)); });
// clang-format on

class WebApp {
public:
    WebApp(const WebConfig& config, GameHost& game)
        : config_(config),
          device_(config.seed),
          audio_(device_),
          ads_(config.seed ? *config.seed ^ 0xADull : device_.clock_seed()),
          storage_(device_),
          platform_{audio_, ads_, device_, storage_},
          game_(game),
          renderer_(device_),
          clock_(kTicksPerSecond) {
        // The display in its real pixels, as a phone app gets it. The game is a landscape
        // game: an upright phone at start still gets a landscape view.
        const double w = ef_display_width(), h = ef_display_height();
        game_.start(platform_, std::max(w, h), std::min(w, h));
        clock_.reset(now_ticks());
    }

    void frame();
    void pointer(bool press, double x, double y);
    void key(std::string_view code);
    void set_asleep(bool asleep);
    std::string describe() const {
        return config_.describe ? config_.describe() : std::string("{}");
    }
    std::string stats() const;
    // Draws the current state once more, outside the loop's counters (for measuring).
    void redraw() {
        if (frames_ == 0 || ended_) return;
        game_.draw(renderer_);
        overlay_.draw(renderer_, ads_);
        renderer_.present();
    }

private:
    static constexpr std::uint64_t kTicksPerSecond = 1000000;
    static std::uint64_t now_ticks() {
        return static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
    }

    WebConfig config_;
    WebDevice device_;
    WebAudio audio_;
    LocalAdNetwork ads_;
    WebStorage storage_;
    Platform platform_;
    GameHost& game_;
    WebRenderer renderer_;
    WebAdOverlay overlay_;
    FrameClock clock_;
    InputFrame pending_;
    bool asleep_ = false;
    bool ended_ = false;
    // The last frame waited for a picture: no steps until one is shown.
    bool waiting_ = false;
    long long steps_ = 0;
    long long frames_ = 0;
    // The time one call spends stepping and drawing, in milliseconds.
    double frame_ms_sum_ = 0;
    double frame_ms_max_ = 0;
    double draw_ms_sum_ = 0;
    double first_frame_at_ = 0;
};

void WebApp::frame() {
    if (ended_ || asleep_) return;
    const double t0 = emscripten_get_now();
    const int steps = waiting_ ? 0 : clock_.advance(now_ticks());
    for (int i = 0; i < steps && !device_.ended(); ++i) {
        game_.step(pending_);
        // Cleared in place, so the next frame's input reuses the storage.
        pending_.clear();
        ads_.tick();
        ++steps_;
    }
    if (device_.ended()) {
        ended_ = true;
        audio_.stop_all();
        emscripten_cancel_main_loop();
        ef_game_ended();
        return;
    }
    const double t1 = emscripten_get_now();
    game_.draw(renderer_);
    overlay_.draw(renderer_, ads_);
    if (!renderer_.present()) {
        waiting_ = true;
        return;
    }
    if (waiting_) {
        // The time spent waiting for the picture is not owed to the game.
        waiting_ = false;
        clock_.reset(now_ticks());
    }
    const double t2 = emscripten_get_now();
    if (frames_++ == 0) {
        first_frame_at_ = t2;
        ef_first_frame();
    }
    frame_ms_sum_ += t2 - t0;
    draw_ms_sum_ += t2 - t1;
    if (t2 - t0 > frame_ms_max_) frame_ms_max_ = t2 - t0;
}

void WebApp::pointer(bool press, double x, double y) {
    if (asleep_ || ended_) return;
    if (ads_.showing() != LocalAdNetwork::Showing::none) {
        // A full-screen ad covers the game: a release on its close box closes it, anything
        // else is swallowed.
        if (!press && overlay_.on_close_box(x, y)) ads_.close_ad();
        return;
    }
    const Letterbox& box = renderer_.letterbox();
    if (box.width <= 0) return;  // nothing drawn yet: no view to map onto
    const TouchPoint p{box.to_view_x(x), box.to_view_y(y)};
    (press ? pending_.presses : pending_.releases).push_back(p);
}

void WebApp::key(std::string_view code) {
    if (asleep_ || ended_) return;
    const WebKeyMeaning m = web_key_for(code);
    if (m.kind == WebKey::none) return;
    if (ads_.showing() != LocalAdNetwork::Showing::none) {
        if (m.kind == WebKey::back) ads_.close_ad();
        return;
    }
    if (m.kind == WebKey::back) {
        pending_.back = true;
        return;
    }
    if (m.key == GameKey::autoplay) {
        // The game flips the switch when the key reaches it; this only tells the log.
        device_.log(game_.autoplay() ? "autoplay off" : "autoplay on");
    }
    pending_.keys.push_back(m.key);
}

void WebApp::set_asleep(bool asleep) {
    if (asleep == asleep_ || ended_) return;
    asleep_ = asleep;
    if (asleep) {
        audio_.suspend();
        device_.log("in the background: paused");
        return;
    }
    // Taps made while away are not the player's play, and time away is not owed to the game.
    pending_ = InputFrame{};
    audio_.unsuspend();
    clock_.reset(now_ticks());
    // Back from an interruption, a level waits in its pause dialog rather than playing on.
    game_.request_pause();
    device_.log("back in the foreground");
}

std::string WebApp::stats() const {
    const char* showing = ads_.showing() == LocalAdNetwork::Showing::interstitial ? "interstitial"
                          : ads_.showing() == LocalAdNetwork::Showing::rewarded   ? "rewarded"
                                                                                  : "none";
    const PxRect& close = overlay_.close_rect();
    const double n = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
    return "{\"steps\":" + std::to_string(steps_) + ",\"frames\":" + std::to_string(frames_) +
           ",\"frame_ms_mean\":" + std::to_string(frame_ms_sum_ / n) +
           ",\"draw_ms_mean\":" + std::to_string(draw_ms_sum_ / n) +
           ",\"frame_ms_max\":" + std::to_string(frame_ms_max_) + ",\"since_first_frame_ms\":" +
           std::to_string(frames_ > 0 ? emscripten_get_now() - first_frame_at_ : 0.0) +
           ",\"asleep\":" + (asleep_ ? "true" : "false") +
           ",\"ended\":" + (ended_ ? "true" : "false") + ",\"ad\":\"" + showing +
           "\",\"ad_close\":[" + std::to_string(close.x) + "," + std::to_string(close.y) + "," +
           std::to_string(close.w) + "," + std::to_string(close.h) + "]}";
}

WebApp* g_app = nullptr;
std::string g_reply;
// The page may say the game sleeps (a phone held upright) before main has made it.
bool g_asleep_before_start = false;

void frame_callback(void* app) { static_cast<WebApp*>(app)->frame(); }

}  // namespace

std::optional<std::uint64_t> parse_seed(const std::string& text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
        if (v > (UINT64_MAX - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

int run_web(const WebConfig& config, GameHost& game) {
    if (!ef_page_ready()) {
        ef_page_log("the page's canvas and assets are not ready; the game cannot start");
        return 1;
    }
    WebConfig c = config;
    if (!c.seed) {
        if (char* text = ef_url_seed()) {
            const std::string given = text;
            std::free(text);
            c.seed = parse_seed(given);
            if (!c.seed)
                ef_page_log(
                    ("seed '" + given + "' is not a whole number; using the clock").c_str());
        }
    }
    // Lives as long as the page: the browser keeps calling it after main has returned.
    g_app = new WebApp(c, game);
    if (g_asleep_before_start) g_app->set_asleep(true);
    emscripten_set_main_loop_arg(&frame_callback, g_app, 0, 0);
    return 0;
}

}  // namespace eggfall

// What the page calls: input in canvas pixels, keys by their DOM code, the page's visibility,
// and read-only hooks for its tests.
extern "C" {

EMSCRIPTEN_KEEPALIVE void eggfall_pointer(int press, double x, double y) {
    if (eggfall::g_app) eggfall::g_app->pointer(press != 0, x, y);
}

EMSCRIPTEN_KEEPALIVE void eggfall_key(const char* code) {
    if (eggfall::g_app && code) eggfall::g_app->key(code);
}

EMSCRIPTEN_KEEPALIVE void eggfall_set_asleep(int asleep) {
    if (eggfall::g_app) eggfall::g_app->set_asleep(asleep != 0);
    else eggfall::g_asleep_before_start = asleep != 0;
}

EMSCRIPTEN_KEEPALIVE void eggfall_redraw() {
    if (eggfall::g_app) eggfall::g_app->redraw();
}

EMSCRIPTEN_KEEPALIVE const char* eggfall_describe() {
    eggfall::g_reply = eggfall::g_app ? eggfall::g_app->describe() : std::string("{}");
    return eggfall::g_reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* eggfall_stats() {
    eggfall::g_reply = eggfall::g_app ? eggfall::g_app->stats() : std::string("{}");
    return eggfall::g_reply.c_str();
}
}
