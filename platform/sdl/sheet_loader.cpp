#include "platform/sdl/sheet_loader.hpp"

#include <SDL_image.h>

#include <algorithm>

namespace eggfall {

namespace {
SDL_Surface* load_png(const std::string& path, std::string* error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    // SDL keeps its error message per thread, so a worker's is its own.
    if (!surface && error) *error = SDL_GetError();
    return surface;
}
}  // namespace

SheetLoader::SheetLoader(std::string sprites_dir, int threads) : dir_(std::move(sprites_dir)) {
    // The PNG reader is set up once here, not raced for by the first workers.
    IMG_Init(IMG_INIT_PNG);
    for (int i = 0; i < threads; ++i) {
        workers_.emplace_back([this] {
            work();
            // SDL keeps an error buffer per thread and frees it only for its own threads.
            SDL_TLSCleanup();
        });
    }
}

SheetLoader::~SheetLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    for (auto& [key, entry] : entries_)
        if (entry.result.surface) SDL_FreeSurface(entry.result.surface);
}

int SheetLoader::threads_for(unsigned cores) {
    return std::clamp(static_cast<int>(cores) - 1, 0, 2);
}

SheetLoader::Decoded SheetLoader::decode(const std::string& sprites_dir, const std::string& name,
                                         int raster) {
    Decoded d;
    d.path = sprites_dir + "/" + name + ".png";
    // The sharpest raster up to the one asked for; the biggest pictures come at 2x at most.
    for (int k = raster; k > 1 && !d.surface; --k) {
        const std::string sharp = sprites_dir + "/" + name + "@" + std::to_string(k) + "x.png";
        d.surface = load_png(sharp, nullptr);
        if (d.surface) d.raster = k;
        if (!d.surface && k == 2) d.no_sharper = sharp;
    }
    if (!d.surface) {
        d.surface = load_png(d.path, &d.error);
        d.raster = 1;
    }
    return d;
}

void SheetLoader::deliver_for(const SDL_RendererInfo& info) {
    std::lock_guard<std::mutex> lock(mutex_);
    texture_formats_.assign(info.texture_formats, info.texture_formats + info.num_texture_formats);
    // The renderer keeps pictures cut from sheets in this format (see SdlRenderer).
    const bool keeps =
        (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
    only_format_ = keeps ? Uint32{SDL_PIXELFORMAT_ARGB8888} : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    // Sheets decoded before there was a renderer (the first screen's, while the window opened)
    // go back to the workers, first in line, for the conversion alone.
    if (workers_.empty()) return;
    bool queued = false;
    for (auto& [key, entry] : entries_) {
        if (entry.state != State::done || !entry.result.surface) continue;
        entry.state = State::queued;
        queue_.push_front(key);
        queued = true;
    }
    if (queued) wake_.notify_all();
}

namespace {
// Whether every pixel is fully opaque, for the 32-bit formats sheets come in; -1 for others.
int opacity_of(SDL_Surface* s) {
    if (!s->format->Amask) return 1;
    if (s->format->BytesPerPixel != 4) return -1;
    const Uint32 amask = s->format->Amask;
    SDL_LockSurface(s);
    int opaque = 1;
    for (int y = 0; y < s->h && opaque; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        Uint32 all = amask;
        for (int x = 0; x < s->w; ++x) all &= row[x];
        if (all != amask) opaque = 0;
    }
    SDL_UnlockSurface(s);
    return opaque;
}
}  // namespace

void SheetLoader::to_texture_format(Decoded& d) const {
    finish_format(d);
    if (d.surface) d.opaque = opacity_of(d.surface);
}

void SheetLoader::finish_format(Decoded& d) const {
    SDL_Surface* s = d.surface;
    // Palettes and colour keys are left to SDL's own texture making, which treats them alike.
    if (!s || s->format->BytesPerPixel < 3 || SDL_HasColorKey(s)) return;
    const bool alpha = s->format->Amask != 0;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        format = only_format_;
    }
    if (format != SDL_PIXELFORMAT_UNKNOWN) {
        if (format == s->format->format) return;
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0)) {
            SDL_FreeSurface(s);
            d.surface = converted;
        }
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // SDL's own choice: the picture's format if textures take it, else the first format
        // with alpha just when the picture has it.
        for (Uint32 f : texture_formats_)
            if (f == s->format->format) return;
        for (Uint32 f : texture_formats_) {
            if (!SDL_ISPIXELFORMAT_FOURCC(f) && (SDL_ISPIXELFORMAT_ALPHA(f) != 0) == alpha) {
                format = f;
                break;
            }
        }
    }
    if (format == SDL_PIXELFORMAT_UNKNOWN || format == s->format->format) return;
    // Without memory for the copy the picture stays as decoded; SDL converts it then.
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0)) {
        SDL_FreeSurface(s);
        d.surface = converted;
    }
}

void SheetLoader::want(const std::string& name, int raster) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Key key{name, raster};
        if (stopping_ || entries_.count(key)) return;
        entries_.emplace(key, Entry{});
        queue_.push_back(std::move(key));
    }
    wake_.notify_one();
}

bool SheetLoader::ready(const std::string& name, int raster) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(Key{name, raster});
    return it != entries_.end() && it->second.state == State::done;
}

int SheetLoader::sharpest_wanted(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int best = 0;
    for (auto it = entries_.lower_bound(Key{name, 0});
         it != entries_.end() && it->first.first == name; ++it)
        best = std::max(best, it->first.second);
    return best;
}

SheetLoader::Decoded SheetLoader::take(const std::string& name, int raster) {
    std::unique_lock<std::mutex> lock(mutex_);
    const Key key{name, raster};
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.state == State::decoding) {
        done_.wait(lock, [&] {
            it = entries_.find(key);
            return it == entries_.end() || it->second.state == State::done;
        });
    }
    if (it != entries_.end() && it->second.state == State::done) {
        Decoded d = std::move(it->second.result);
        entries_.erase(it);
        return d;
    }
    // Decoded, waiting for its conversion: converted here and now.
    if (it != entries_.end() && it->second.result.surface) {
        Decoded d = std::move(it->second.result);
        queue_.erase(std::remove(queue_.begin(), queue_.end(), key), queue_.end());
        entries_.erase(it);
        lock.unlock();
        to_texture_format(d);
        return d;
    }
    // Nobody has begun it: needed now, so decoded now rather than drawn missing.
    if (it != entries_.end()) {
        queue_.erase(std::remove(queue_.begin(), queue_.end(), key), queue_.end());
        entries_.erase(it);
    }
    lock.unlock();
    Decoded d = decode(dir_, name, raster);
    to_texture_format(d);
    return d;
}

void SheetLoader::drop_waiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    for (auto it = entries_.begin(); it != entries_.end();) {
        // One in a worker's hands is finished and kept; only the worker knows it is there.
        if (it->second.state == State::decoding) {
            ++it;
            continue;
        }
        if (it->second.result.surface) SDL_FreeSurface(it->second.result.surface);
        it = entries_.erase(it);
    }
}

void SheetLoader::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const Key key = queue_.front();
        queue_.pop_front();
        Entry& taken = entries_[key];
        taken.state = State::decoding;
        // Decoded already and back for its conversion, or new.
        Decoded d = std::move(taken.result);
        taken.result = Decoded{};
        lock.unlock();
        if (!d.surface) d = decode(dir_, key.first, key.second);
        to_texture_format(d);
        lock.lock();
        Entry& entry = entries_[key];
        entry.result = std::move(d);
        entry.state = State::done;
        done_.notify_all();
    }
}

}  // namespace eggfall
