// sfxgen OUTDIR [FILE...]: writes every sound the game uses (or only the named ones) as
// 16-bit WAV into OUTDIR (the build encodes them to Ogg Vorbis). Output is the same on every run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "recipes.hpp"
#include "wav.hpp"

// Checks every requested name before touching the disk, then renders and writes one recipe at a
// time. Returns 2 for bad arguments and 1 when creating the directory, rendering or writing fails.
int main(int argc, char** argv) {
    using namespace eggfall::sfxgen;
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: %s OUTDIR [FILE...]\n       %s --list\n", argv[0], argv[0]);
        return argc < 2 ? 2 : 0;
    }
    // Must come before argv[1] is taken as the output directory; prints the exact names FILE
    // accepts.
    if (std::string(argv[1]) == "--list") {
        for (const Recipe& r : recipes()) std::printf("%s\n", r.file.c_str());
        return 0;
    }
    const std::filesystem::path dir = argv[1];
    // With only OUTDIR given, argc is 2 and the range is empty, which later selects every recipe;
    // repeated names collapse into one.
    std::set<std::string> wanted(argv + 2, argv + argc);
    for (const std::string& w : wanted) {
        bool known = false;
        // The match is exact, extension included: "click.wav" is known, "click" is not.
        for (const Recipe& r : recipes()) known = known || r.file == w;
        if (!known) {
            std::fprintf(stderr, "sfxgen: no recipe for '%s'\n", w.c_str());
            return 2;
        }
    }
    std::error_code ec;
    // An existing directory leaves ec clear, so reruns work.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", dir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    int written = 0;
    for (const Recipe& r : recipes()) {
        if (!wanted.empty() && !wanted.count(r.file)) continue;
        // The first failure ends the run; sounds already written stay in the directory.
        try {
            const Channels c = render(r);
            const std::string path = (dir / r.file).string();
            if (!write_wav(path, c, r.rate)) {
                std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
                return 1;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sfxgen: %s: %s\n", r.file.c_str(), e.what());
            return 1;
        }
        ++written;
    }
    std::printf("sfxgen: wrote %d sounds to %s\n", written, dir.string().c_str());
    return 0;
}
