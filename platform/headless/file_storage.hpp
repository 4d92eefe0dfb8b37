#pragma once
// The player's files in one folder. A write replaces the file as a whole (platform/headless/
// atomic_file.hpp), so the file is always the old one or the new one; writes handed over with
// write_soon() are made on a thread of the storage's own. One storage at a time owns the
// folder (platform/headless/folder_lock.hpp): another one on the same folder, in this process
// or another, reads but never writes.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/api.hpp"
#include "platform/headless/atomic_file.hpp"
#include "platform/headless/background_writer.hpp"
#include "platform/headless/folder_lock.hpp"

namespace eggfall {

// The exit code of a game started on a save folder that another game is using.
inline constexpr int kExitFolderInUse = 3;

class FileStorage : public Storage {
public:
    // Files are read up to this size: a save is about a hundred bytes, and a huge file under
    // its name must cost neither the time nor the memory to read it all.
    static constexpr std::size_t kReadLimit = 64 * 1024;

    explicit FileStorage(std::string folder);
    // Writes what still waits to be written.
    ~FileStorage() override;

    bool exists(const std::string& name) override;
    std::optional<std::string> read(const std::string& name) override;
    bool write_atomic(const std::string& name, std::string_view content) override;
    bool remove(const std::string& name) override;
    std::string last_error() const override { return last_error_; }
    std::string problem() override;
    std::uint64_t last_read_full_size() const override { return last_full_size_; }
    bool write_soon(const std::string& name, std::string_view content,
                    const std::string* copy) override;
    void flush() override;
    bool take_failure(std::string& name, std::string& why) override;

    const std::string& folder() const { return folder_; }
    FolderLock::State folder_lock() const { return lock_.state(); }
    // What a second game on a folder another one owns tells the player.
    std::string taken_message() const;
    // Why the folder could not be locked at all, when it could not.
    const std::string& lock_problem() const { return lock_.why(); }
    // Bytes read from files so far.
    std::uint64_t bytes_read() const { return bytes_read_; }
    // Files written whole off the caller's thread so far.
    std::uint64_t files_written() const { return writer_.files_written(); }
    // Called before each step of every write from then on (tests stop writes midway with it).
    // Set it while nothing is being written.
    void set_step_hook(StepHook hook) { hook_ = std::move(hook); }

private:
    // Only plain file names are accepted, never paths that could leave the folder.
    bool valid_name(const std::string& name) const;
    std::string path(const std::string& name) const;
    bool fail(const std::string& what, const std::string& file, int err);
    // One whole write; used on the writer's thread too, so it touches no member but the
    // folder, the lock and the hook, which do not change while writes are made.
    bool write_file(const std::string& name, std::string_view content, std::string& why) const;
    // Removes the temporary files a killed writer left in the folder; only while it is ours.
    void remove_leftovers();

    std::string folder_;
    std::string last_error_;
    std::uint64_t last_full_size_ = 0;
    std::uint64_t bytes_read_ = 0;
    StepHook hook_;
    FolderLock lock_;
    // Last, so that it has written everything before the rest goes.
    BackgroundWriter writer_;
};

// The folder a desktop system gives an application for its own data, created if needed
// ($XDG_DATA_HOME/Eggfall/Eggfall, or ~/.local/share/Eggfall/Eggfall).
std::string default_user_data_folder();

}  // namespace eggfall
