#include "platform/headless/folder_lock.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace eggfall {

FolderLock::FolderLock(const std::string& folder) {
    // A storage without a folder of its own (the balance report keeps its saves in memory)
    // holds nothing and stops no one.
    if (folder.empty()) {
        why_ = "no save folder";
        return;
    }
#if defined(__unix__) || defined(__APPLE__)
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // Never through a link: the lock file is ours.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        why_ = "cannot open " + path + ": " + std::generic_category().message(errno);
        return;
    }
    int err = 0;
    bool locked = false;
#ifdef F_OFD_SETLK
    // An open-file-description lock: it works over network folders too, where flock may not.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) {
        locked = true;
    } else {
        err = errno;
    }
    const bool try_flock = !locked && err == EINVAL;  // a kernel without them
#else
    const bool try_flock = true;
#endif
    if (try_flock) {
        err = 0;
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            locked = true;
        } else {
            err = errno == EWOULDBLOCK ? EAGAIN : errno;
        }
    }
    if (locked) {
        state_ = State::owned;
        return;
    }
    ::close(fd_);
    fd_ = -1;
    if (err == EAGAIN || err == EACCES) {
        state_ = State::taken;
    } else {
        why_ = "cannot lock " + path + ": " + std::generic_category().message(err);
    }
#else
    (void)folder;
    why_ = "this system offers no file locks";
#endif
}

FolderLock::~FolderLock() {
#if defined(__unix__) || defined(__APPLE__)
    if (fd_ >= 0) ::close(fd_);
#endif
}

}  // namespace eggfall
