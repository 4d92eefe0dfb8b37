// Eggfall: parses the command line and runs the game in a window or headless, or plays the
// balance report.
#include <cstdio>

#include "app/balance_report.hpp"
#include "app/headless_runner.hpp"
#include "app/options.hpp"
#include "app/window.hpp"

#ifndef EGGFALL_DEFAULT_ASSET_DIR
#define EGGFALL_DEFAULT_ASSET_DIR ""
#endif

int main(int argc, char** argv) {
    eggfall::AppOptions options;
    if (auto code = eggfall::parse_options(argc, argv, options)) return *code;
    // The report plays headless and needs none of the game's files.
    if (options.balance) return eggfall::run_balance_report(options);
    const eggfall::AssetSearch assets =
        eggfall::find_assets(options.asset_dir, eggfall::own_binary(argc > 0 ? argv[0] : nullptr),
                             EGGFALL_DEFAULT_ASSET_DIR);
    options.asset_dir = assets.found;
    if (assets.found.empty()) {
        options.asset_problem = eggfall::describe_missing_assets(assets);
        std::fprintf(stderr, "%s\n", options.asset_problem.c_str());
        // Headless play needs no files; only its screenshots do, and they say so.
        if (!options.headless) return 1;
    }
    if (options.headless) return eggfall::run_headless(options);
#if EGGFALL_HAVE_SDL
    std::fprintf(stderr, "eggfall %s: assets from %s\n", eggfall::game_version(),
                 options.asset_dir.c_str());
    return eggfall::run_window(options);
#else
    std::fprintf(stderr, "this build has no window; run with --headless\n");
    return 2;
#endif
}
