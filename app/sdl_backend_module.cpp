// The backend loaded from its module at first use. The module stays loaded until the program
// ends: SDL may leave threads and exit handlers behind.
#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "app/options.hpp"
#include "app/sdl_backend.hpp"

namespace eggfall {

namespace {
constexpr const char* kModule = "eggfall-sdl.so";
using Entry = const SdlBackend* (*)(int, std::size_t);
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
    // Beside the binary in a build tree; in an installed tree the binary's bin/ (or games/)
    // has lib/eggfall beside it.
    const fs::path here = own_binary(nullptr).parent_path();
    const std::vector<fs::path> candidates = {here / kModule,
                                              here / ".." / "lib" / "eggfall" / kModule};
    std::string tried;
    for (const fs::path& path : candidates) {
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            tried += (tried.empty() ? "" : ", ") + path.lexically_normal().string();
            continue;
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
