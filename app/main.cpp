// Eggfall: parses the command line and runs the game in a window or headless.
#include <cstdio>
#include <filesystem>

#include "app/headless_runner.hpp"
#include "app/options.hpp"
#include "app/window.hpp"

#ifndef EGGFALL_DEFAULT_ASSET_DIR
#define EGGFALL_DEFAULT_ASSET_DIR "assets"
#endif

int main(int argc, char** argv) {
    eggfall::AppOptions options;
    if (auto code = eggfall::parse_options(argc, argv, options)) return *code;
    if (options.asset_dir.empty()) {
        // Assets live beside the binary; the build folder's copy is the fallback.
        std::error_code ec;
        const auto beside = std::filesystem::absolute(argv[0], ec).parent_path() / "assets";
        options.asset_dir = std::filesystem::is_directory(beside, ec) ? beside.string()
                                                                      : EGGFALL_DEFAULT_ASSET_DIR;
    }
    if (options.headless) return eggfall::run_headless(options);
#if EGGFALL_HAVE_SDL
    return eggfall::run_window(options);
#else
    std::fprintf(stderr, "this build has no window; run with --headless\n");
    return 2;
#endif
}
