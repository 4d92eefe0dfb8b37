// The backend loaded from its module at first use. The module stays loaded until the program
// ends: SDL may leave threads and exit handlers behind.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "app/options.hpp"
#include "app/sdl_backend.hpp"

namespace eggfall {

#ifndef EGGFALL_BUILD_MODULE
#define EGGFALL_BUILD_MODULE ""
#endif

namespace {
constexpr const char* kModule = "eggfall-sdl.so";
using Entry = const SdlBackend* (*)(int, std::size_t);

// Code is loaded only from a file that nobody else could have put there: owned by this user or
// by root, and neither it nor its folder writable by others.
bool trusted(const std::filesystem::path& file) {
    struct stat f {};
    struct stat d {};
    if (stat(file.c_str(), &f) != 0 || stat(file.parent_path().c_str(), &d) != 0) return false;
    const auto owned = [](const struct stat& st) {
        return st.st_uid == 0 || st.st_uid == geteuid();
    };
    return owned(f) && owned(d) && !(f.st_mode & (S_IWGRP | S_IWOTH)) &&
           !(d.st_mode & (S_IWGRP | S_IWOTH));
}
}  // namespace

const SdlBackend* sdl_backend(std::string& error) {
    static const SdlBackend* backend = nullptr;
    static std::string failure;
    if (backend) return backend;
    if (!failure.empty()) {
        error = failure;
        return nullptr;
    }
    namespace fs = std::filesystem;
    // Beside the binary in a build tree; in an installed tree the binary's bin/ has
    // lib/eggfall beside it, and in Debian's layout for games its games/ has lib/games/eggfall;
    // a binary copied away from all of them uses the build folder it was built in, as it does
    // for its pictures.
    const fs::path here = own_binary(nullptr).parent_path();
    std::vector<fs::path> candidates = {here / kModule, here / ".." / "lib" / "eggfall" / kModule,
                                        here / ".." / "lib" / "games" / "eggfall" / kModule};
    if (*EGGFALL_BUILD_MODULE) candidates.emplace_back(EGGFALL_BUILD_MODULE);
    std::string tried;
    for (const fs::path& path : candidates) {
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            tried += (tried.empty() ? "" : ", ") + path.lexically_normal().string();
            continue;
        }
        if (!trusted(path)) {
            failure = "the SDL backend " + path.lexically_normal().string() +
                      " is not loaded: others than its owner, root or this user may change it";
            break;
        }
        void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            failure = "cannot load the SDL backend " + path.lexically_normal().string() + ": " +
                      dlerror();
            break;
        }
        auto entry = reinterpret_cast<Entry>(dlsym(handle, "eggfall_sdl_backend"));
        backend = entry ? entry(kSdlBackendAbi, sizeof(DesktopConfig)) : nullptr;
        if (backend) return backend;
        dlclose(handle);
        failure = "the SDL backend " + path.lexically_normal().string() +
                  " belongs to another build of the game";
        break;
    }
    if (failure.empty())
        failure =
            "the SDL backend " + std::string(kModule) + " is missing (looked at " + tried + ")";
    error = failure;
    return nullptr;
}

}  // namespace eggfall
