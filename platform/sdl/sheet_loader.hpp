#pragma once
// Sprite sheets decoded from their PNG files into pixel buffers, by worker threads ahead of
// need, or on the spot by whoever needs one that no worker has begun. Only decoding happens
// here: textures are made from the buffers on the render thread. A sheet is asked for by its
// name and raster (1: NAME.png, 2: NAME@2x.png, 3: NAME@3x.png); a raster that is missing
// falls back to the next smaller one, down to NAME.png.

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace eggfall {

class SheetLoader {
public:
    struct Decoded {
        SDL_Surface* surface = nullptr;  // the taker's to free; null: no file was readable
        int raster = 1;                  // the raster the pixels are at
        std::string path;                // NAME.png, what a missing sheet is reported as
        std::string error;               // why no file was readable
        std::string no_sharper;          // a @2x file asked for and missing, or empty
        int opaque = -1;                 // every pixel opaque: 1, some not: 0, not looked: -1
    };

    // `threads` workers; with none, every sheet is decoded when it is taken.
    SheetLoader(std::string sprites_dir, int threads);
    ~SheetLoader();
    SheetLoader(const SheetLoader&) = delete;
    SheetLoader& operator=(const SheetLoader&) = delete;

    // Workers for a machine of `cores`: two share a screen's few sheets (its backdrop takes
    // the longest anyway), and one core is left to the game. Each holds its own pixels while
    // it works, so more would cost memory for little.
    static int threads_for(unsigned cores);

    // Queues a sheet for the workers, after those already queued; one already queued, being
    // decoded or waiting to be taken is not queued again.
    void want(const std::string& name, int raster);
    // A decoded sheet is waiting to be taken.
    bool ready(const std::string& name, int raster) const;
    // The sharpest raster of the sheet that is queued, being decoded or waiting; 0: none.
    int sharpest_wanted(const std::string& name) const;
    // The sheet's pixels, now: waits for a worker that has begun it, otherwise decodes it on
    // this thread (taking it out of the queue if it is there).
    Decoded take(const std::string& name, int raster);
    // Forgets what is queued and frees what was decoded and not taken.
    void drop_waiting();
    // From now on pixels come in the format this renderer's textures would take them in (as
    // SDL would pick it; for a software renderer the output's ARGB, which its kept pictures are
    // cut in), with their opacity looked at, so that the render thread only copies them.
    void deliver_for(const SDL_RendererInfo& info);

    // Decodes a sheet on the calling thread.
    static Decoded decode(const std::string& sprites_dir, const std::string& name, int raster);

private:
    using Key = std::pair<std::string, int>;
    enum class State { queued, decoding, done };
    struct Entry {
        State state = State::queued;
        Decoded result;
    };

    void work();
    // Converts the pixels to the texture format, once one is known, and looks at their opacity.
    void to_texture_format(Decoded& d) const;
    void finish_format(Decoded& d) const;

    const std::string dir_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // workers: the queue has work, or it is time to stop
    std::condition_variable done_;  // takers: a decode finished
    std::deque<Key> queue_;
    std::map<Key, Entry> entries_;
    bool stopping_ = false;
    std::vector<Uint32> texture_formats_;
    // The one format every sheet takes (a software renderer's), or unknown.
    Uint32 only_format_ = SDL_PIXELFORMAT_UNKNOWN;
    std::vector<std::thread> workers_;
};

}  // namespace eggfall
