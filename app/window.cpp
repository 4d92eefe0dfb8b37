/*
 * Gives the SDL backend a game to show, either live in a window or as a single picture. Both entry
 * points first ask for the backend and give up if it is null. The window path turns the options
 * into a DesktopConfig and lets run_desktop drive a GameSession, passing its result back. The
 * picture path wraps a game in a host that forwards drawing and view sizes but ignores start, step
 * and pause.
 */
#include "app/window.hpp"

#if EGGFALL_HAVE_SDL

#include <chrono>

#include <cstdio>

#include "app/game_session.hpp"
#include "app/sdl_backend.hpp"

namespace eggfall {

int run_window(const AppOptions& o) {
    std::string error;
    const SdlBackend* backend = sdl_backend(error);
    if (!backend) {
        std::fprintf(stderr, "eggfall: no window: %s\n", error.c_str());
        return 1;
    }
    DesktopConfig config;
    config.asset_dir = o.asset_dir;
    config.save_dir = o.save_dir;
    // "other" is also the option's default, so only a phone name overrides what SDL reports.
    if (o.os == "android") config.os = OsType::android;
    if (o.os == "ios") config.os = OsType::ios;
    config.seed = o.seed;
    config.display_given = o.display_given;
    config.display_width = o.display_width;
    config.display_height = o.display_height;
    config.fullscreen = o.fullscreen;
    config.screenshot = o.screenshot;
    config.frames = o.frames;
    config.title = window_title();
    config.icon = o.asset_dir + "/icons/eggfall.png";
    // Stays empty unless a skill was asked for, so the session can tell no setting from a given
    // one.
    std::optional<SkillSetting> skill;
    if (o.autoplay_skill_given) {
        // A given seed feeds the same number in on each run; without one the clock's tick count is
        // used, which differs between runs.
        const std::uint64_t seed =
            o.seed ? *o.seed
                   : static_cast<std::uint64_t>(
                         std::chrono::steady_clock::now().time_since_epoch().count());
        skill = SkillSetting{o.autoplay_reaction, o.autoplay_wrong, autoplay_skill_seed(seed)};
    }
    GameSession session(o.autoplay, o.room, skill);
    return backend->run_desktop(config, session);
}

namespace {
// A game that already runs, as the renderer sees it: only drawn, never started or stepped.
class DrawnGame : public GameHost {
public:
    explicit DrawnGame(Game& game) : game_(game) {}
    void start(const Platform&, double, double) override {}
    void step(const InputFrame&) override {}
    void draw(Renderer& r) override { game_.draw(r); }
    double view_width() const override { return game_.state.VIEW_WIDTH; }
    double view_height() const override { return game_.state.VIEW_HEIGHT; }
    int camera_width() const override { return game_.state.camera_width; }
    int camera_height() const override { return game_.state.camera_height; }
    void request_pause() override {}
    bool autoplay() const override { return game_.autoplay; }

private:
    // Borrowed, not owned: the caller's game must outlive this host.
    Game& game_;
};
}  // namespace

bool screenshot_game(Game& game, const std::string& asset_dir, const std::string& file,
                     std::string& error, const LocalAdNetwork* ads) {
    const SdlBackend* backend = sdl_backend(error);
    // The reason is already in `error`, filled in by sdl_backend.
    if (!backend) return false;
    DrawnGame host(game);
    return backend->render_screenshot(host, asset_dir, file, game.device, error, ads);
}

}  // namespace eggfall

#endif
