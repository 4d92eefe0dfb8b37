// The browser's entry point: the same wired game as the desktop's, handed to the web backend.
// Other builds compile this file to nothing.
#ifdef __EMSCRIPTEN__

#include "app/dump.hpp"
#include "app/game_session.hpp"
#include "platform/web/web.hpp"

int main() {
    // Outlives main: the page keeps running the game after main returns.
    static eggfall::GameSession session(false, "");
    eggfall::WebConfig config;
    config.describe = [] {
        eggfall::Game* game = session.game();
        return game ? eggfall::dump_game(*game, {}, {}).dump() : std::string("{}");
    };
    return eggfall::run_web(config, session);
}

#endif
