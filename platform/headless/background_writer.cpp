#include "platform/headless/background_writer.hpp"

namespace eggfall {

namespace {
// The browser build has no threads: there a hand-over writes at once.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

BackgroundWriter::BackgroundWriter(WriteFn write) : write_(std::move(write)) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    work_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool BackgroundWriter::any_waiting() const {
    for (const Job& j : jobs_)
        if (j.waiting) return true;
    return false;
}

void BackgroundWriter::hand_over(const std::string& name, std::string_view content,
                                 const std::string* copy) {
    std::unique_lock<std::mutex> lock(mutex_);
    Job* slot = nullptr;
    for (;;) {
        for (Job& j : jobs_)
            if (j.waiting && j.name == name) slot = &j;
        if (!slot)
            for (Job& j : jobs_)
                if (!j.waiting && !slot) slot = &j;
        if (slot || !kThreads) break;
        done_.wait(lock);
    }
    if (!slot) {
        // Without threads every job was written when it came, so a slot is always free.
        return;
    }
    slot->name = name;
    slot->content.assign(content.data(), content.size());
    slot->has_copy = copy != nullptr;
    if (copy) slot->copy = *copy;
    slot->waiting = true;
    slot->order = ++next_order_;
    if (!kThreads) {
        write(*slot);
        slot->waiting = false;
        return;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    lock.unlock();
    work_.notify_one();
}

void BackgroundWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return !busy_ && !any_waiting(); });
}

bool BackgroundWriter::take_failure(std::string& name, std::string& why) {
    if (!failed_.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!failed_.exchange(false)) return false;
    name = failed_name_;
    why = failed_why_;
    return true;
}

void BackgroundWriter::write(Job& job) {
    std::string why;
    const std::string* failed = nullptr;
    if (!write_(job.name, job.content, why)) {
        failed = &job.name;
    } else {
        written_.fetch_add(1, std::memory_order_relaxed);
        // The copy only from a file that went through whole.
        if (job.has_copy && !write_(job.copy, job.content, why)) {
            failed = &job.copy;
        } else if (job.has_copy) {
            written_.fetch_add(1, std::memory_order_relaxed);
        }
    }
    if (failed) {
        // Called with the lock held when there are no threads, without it on the thread.
        std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
        if (kThreads) lock.lock();
        failed_name_ = *failed;
        failed_why_ = why;
        failed_.store(true, std::memory_order_release);
    }
}

void BackgroundWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return ending_ || any_waiting(); });
        if (!any_waiting()) return;  // ending, and nothing left to write
        Job* first = nullptr;
        for (Job& j : jobs_)
            if (j.waiting && (!first || j.order < first->order)) first = &j;
        // The writer works on its own copy, so the game can hand the file over again at once.
        current_.name = first->name;
        current_.copy = first->copy;
        current_.has_copy = first->has_copy;
        current_.content = first->content;
        first->waiting = false;
        busy_ = true;
        lock.unlock();
        write(current_);
        lock.lock();
        busy_ = false;
        done_.notify_all();
    }
}

}  // namespace eggfall
