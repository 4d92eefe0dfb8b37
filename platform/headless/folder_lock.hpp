#pragma once
// One game at a time in a save folder: an advisory lock on a file of its own beside the save,
// held for as long as the object lives. The save itself is replaced by renames, so it cannot
// carry the lock. The lock belongs to the open file, not to the process, so two games in one
// process exclude each other too, and it goes with the process however that ends.

#include <string>

namespace eggfall {

class FolderLock {
public:
    enum class State {
        owned,        // this object holds the folder
        taken,        // another game holds it
        unavailable,  // the folder cannot be locked (see why()); nothing holds it
    };

    static constexpr const char* kFileName = ".eggfall.lock";

    // Takes the lock of `folder` if no one holds it; an empty folder is none and is not locked.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // Why the folder could not be locked, for a log line; empty otherwise.
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    State state_ = State::unavailable;
    std::string why_;
};

}  // namespace eggfall
