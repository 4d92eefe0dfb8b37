#pragma once
// Writes files on a thread of its own, so that a save costs the game's frame only the copy of
// its bytes. Files are written in the order they were handed over; one handed over again
// while it still waits is written once, with the newest content (a burst of saves costs one
// write). Each waiting file keeps its buffers, so once warm a hand-over allocates nothing.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace eggfall {

class BackgroundWriter {
public:
    // Writes one file as a whole; false with `why` filled in when it failed.
    using WriteFn =
        std::function<bool(const std::string& name, std::string_view content, std::string& why)>;

    explicit BackgroundWriter(WriteFn write);
    // Writes what still waits, then ends the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Copies the content and returns; `copy`, when given, is written with the same content
    // after `name` was written whole.
    void hand_over(const std::string& name, std::string_view content, const std::string* copy);
    // Returns once everything handed over is written (or failed).
    void flush();
    // The latest failure not yet taken: the file and why. False when there is none.
    bool take_failure(std::string& name, std::string& why);
    // Files written so far, copies included (a burst handed over counts once).
    std::uint64_t files_written() const { return written_.load(std::memory_order_relaxed); }

private:
    struct Job {
        std::string name;
        std::string copy;
        std::string content;
        bool has_copy = false;
        bool waiting = false;
        std::uint64_t order = 0;
    };
    // More files than these waiting at once make a hand-over wait for the writer.
    static constexpr size_t kSlots = 4;

    void run();
    void write(Job& job);
    bool any_waiting() const;

    WriteFn write_;
    std::mutex mutex_;
    std::condition_variable work_;  // something waits, or the end
    std::condition_variable done_;  // a file was written
    std::array<Job, kSlots> jobs_;
    Job current_;  // the writer's own copy of the job it writes
    std::uint64_t next_order_ = 0;
    bool busy_ = false;
    bool ending_ = false;
    std::atomic<bool> failed_{false};
    std::atomic<std::uint64_t> written_{0};
    std::string failed_name_;
    std::string failed_why_;
    std::thread thread_;
};

}  // namespace eggfall
