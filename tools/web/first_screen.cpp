// Lists the sprite sheets a new player's first screen draws in its first second, one name a
// line, for the browser build: the page fetches these (and the game's own files) before its
// first frame and every other picture after it. Built with the browser build and run under
// node at build time, so the list follows the game's own title room.
// Usage: eggfall_first_screen OUT SAVE_DIR
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "app/game_session.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/headless/recording_renderer.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: eggfall_first_screen OUT SAVE_DIR\n");
        return 2;
    }
    eggfall::HeadlessPlatform hp(argv[2], 1);
    hp.device.echo_log = false;
    eggfall::GameSession session(false, "");
    // A phone on its side; the title draws the same pictures on any screen.
    session.start(hp.platform(), 2532, 1170);
    eggfall::RecordingRenderer renderer;
    std::set<std::string> names;
    for (int frame = 0; frame < 60; ++frame) {
        session.step(eggfall::InputFrame{});
        hp.tick();
        session.draw(renderer);
        for (const auto& s : renderer.sprites) names.insert(s.sprite);
    }
    std::ofstream out(argv[1]);
    for (const std::string& name : names) out << name << '\n';
    if (!out) {
        std::fprintf(stderr, "eggfall_first_screen: cannot write %s\n", argv[1]);
        return 1;
    }
    return names.empty() ? 1 : 0;
}
