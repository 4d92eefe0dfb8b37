// Fuzz target: any bytes as a headless command script, run through the real frame loop.
// Scripts that ask for many frames are cut short so one input stays quick; a screenshot
// would write a file wherever the input says, so those inputs are skipped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/headless_runner.hpp"
#include "app/options.hpp"

namespace {

constexpr double kFrameBudget = 400;

// True when the script stays within the frame budget and writes no picture.
bool worth_running(const std::string& text) {
    std::istringstream in(text);
    double frames = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string cmd, arg;
        words >> cmd >> arg;
        if (cmd == "screenshot") return false;
        if (cmd == "frames") {
            char* end = nullptr;
            const double n = std::strtod(arg.c_str(), &end);
            if (n > 0) frames += n;  // also catches huge and infinite counts
            if (!(frames <= kFrameBudget)) return false;
        }
    }
    return true;
}

struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string save_dir = [] {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("eggfall_script_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // Gone again when the fuzzer ends.
        static const std::string remove_me = dir.string();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(remove_me, ec);
        });
        return dir.string();
    }();
    static NullBuffer null_buffer;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!worth_running(text)) return -1;
    std::error_code ec;
    std::filesystem::remove(save_dir + "/Save.sav", ec);

    eggfall::AppOptions o;
    o.headless = true;
    o.save_dir = save_dir;
    o.seed = 1;
    o.ads = "scripted";
    std::istringstream in(text);
    std::ostream out(&null_buffer);
    // The game's log goes to standard error; the fuzzer's own reports do not use std::cerr.
    std::streambuf* old = std::cerr.rdbuf(&null_buffer);
    eggfall::run_headless(o, in, out, out);
    std::cerr.rdbuf(old);
    return 0;
}
