/*
 * Keeps named files in a single folder and passes their writes to a background writer, which calls
 * back into the same write routine that direct writes use. Reads, existence checks, removals and
 * direct writes first wait for the queue to empty, so they see the effect of earlier hand-overs.
 * The folder is created, then locked, then cleared of leftovers if the lock is owned, and writes
 * are refused while another holder has it. Errors on the caller's side go to the last error text,
 * while those of queued writes are collected from the writer.
 */
#include "platform/headless/file_storage.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace eggfall {

namespace fs = std::filesystem;

namespace {

// The folder made ready before its lock is taken.
std::string made(std::string folder) {
    // A failure is ignored here and shows up later, when problem() looks at the folder.
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    return folder;
}

#if defined(__unix__) || defined(__APPLE__)
// Completes a sentence that begins with "it". Folders do not come here, as read() reports them
// with EISDIR.
const char* not_a_file(mode_t mode) {
    if (S_ISFIFO(mode)) return "is a pipe (FIFO), not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}
#endif

}  // namespace

// The members are set up in the order the class declares them, so the folder exists before it is
// locked and both are ready before the writer can call back.
FileStorage::FileStorage(std::string folder)
    : folder_(made(std::move(folder))),
      lock_(folder_),
      writer_([this](const std::string& name, std::string_view content, std::string& why) {
          return write_file(name, content, why);
      }) {
    // Without ownership, a temporary file could belong to a write another game is making right
    // now. Nothing of our own has been handed over yet either.
    if (lock_.state() == FolderLock::State::owned) remove_leftovers();
}

// Waits while all members are still alive, because the writer's callback uses the folder, the lock
// and the hook.
FileStorage::~FileStorage() { writer_.flush(); }

// Both kinds of slash are refused on every system. A NUL is refused because system calls would end
// the name there and reach a different file.
bool FileStorage::valid_name(const std::string& name) const {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string FileStorage::path(const std::string& name) const {
    return (fs::path(folder_) / name).string();
}

// The result is false in every case; read() drops it with a comma and returns an empty optional
// instead.
bool FileStorage::fail(const std::string& what, const std::string& file, int err) {
    last_error_ = what + " " + file + " failed: " + error_reason(err);
    return false;
}

std::string FileStorage::taken_message() const {
    return "Eggfall is already running with this save folder (" +
           (folder_.empty() ? std::string(".") : folder_) +
           "). Only one game can use it at a time: close the other one first.";
}

// Gives an empty text when the folder can be used. A lock that failed for a reason other than
// being taken is not counted as a problem here.
std::string FileStorage::problem() {
    const std::string folder = folder_.empty() ? "." : folder_;
    std::error_code ec;
    const fs::file_status st = fs::status(folder, ec);
    if (ec) return "the save folder " + folder + " cannot be used: " + error_reason(ec.value());
    if (!fs::is_directory(st)) return "the save folder " + folder + " is not a folder";
    if (lock_.state() == FolderLock::State::taken)
        return "the save folder " + folder + " is in use by another Eggfall game";
    return "";
}

void FileStorage::remove_leftovers() {
    std::error_code ec;
    for (fs::directory_iterator it(folder_.empty() ? "." : folder_, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only what a write of ours names so, and only plain files, never what a link names.
        if (is_temp_name(name) && it->is_regular_file(ec) && !it->is_symlink(ec)) {
            // A separate error code, so that a file that cannot be removed is simply left behind.
            std::error_code rm;
            fs::remove(it->path(), rm);
        }
    }
}

bool FileStorage::exists(const std::string& name) {
    if (!valid_name(name)) return false;
    // A file still in the queue would otherwise be reported as absent.
    writer_.flush();
    std::error_code ec;
    // Looks at the name itself and not through a link, so a link whose target is missing still
    // exists.
    const fs::file_status st = fs::symlink_status(path(name), ec);
    // Anything under the name counts, and so does a name that cannot even be looked at:
    // the caller then learns from read() why it cannot be used, rather than taking it for
    // absent and writing over it.
    if (ec) return ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
    return fs::exists(st);
}

std::optional<std::string> FileStorage::read(const std::string& name) {
    // Cleared first, so a refused or failed read does not leave the size from an earlier one.
    last_full_size_ = 0;
    if (!valid_name(name)) {
        last_error_ = "reading " + name + " refused: not a plain file name";
        return std::nullopt;
    }
    // What was handed over to be written is what a read must see.
    writer_.flush();
    const std::string p = path(name);
#if defined(__unix__) || defined(__APPLE__)
    // Looked at before it is opened: opening a pipe would wait for a writer that never comes.
    struct stat st {};
    // stat follows links, so a link to a regular file can be read.
    if (::stat(p.c_str(), &st) != 0) return fail("reading", p, errno), std::nullopt;
    if (S_ISDIR(st.st_mode)) return fail("reading", p, EISDIR), std::nullopt;
    if (!S_ISREG(st.st_mode)) {
        last_error_ = "reading " + p + " failed: it " + not_a_file(st.st_mode);
        return std::nullopt;
    }
    // Not blocking either, should it have become something else since.
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail("reading", p, errno), std::nullopt;
    // Checks the file actually opened, as the path may have come to name something else after the
    // first look.
    if (::fstat(fd, &st) != 0) {
        // Kept before the close, which may change errno.
        const int err = errno;
        ::close(fd);
        return fail("reading", p, err), std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        last_error_ = "reading " + p + " failed: it " + not_a_file(st.st_mode);
        return std::nullopt;
    }
    // Read errors are told apart from the end of the file: half a file is no file.
    const std::uint64_t size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    std::string out;
    // Reserves no more than the limit, however large the file claims to be.
    out.reserve(static_cast<size_t>(std::min<std::uint64_t>(size, kReadLimit)));
    char buf[4096];
    while (out.size() < kReadLimit) {
        // The last request is cut to what remains below the limit, so the text never grows past
        // it.
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, kReadLimit - out.size()));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            // The part already read is dropped, so the caller never gets a shortened file as if it
            // were whole.
            return fail("reading", p, err), std::nullopt;
        }
        bytes_read_ += static_cast<std::uint64_t>(n);
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    // Set only when something was cut off. A file of 100000 bytes gives 65536 bytes and a full
    // size of 100000, while one of exactly 65536 leaves it at 0.
    if (out.size() >= kReadLimit && size > out.size()) last_full_size_ = size;
    return out;
#else
    std::ifstream in(p, std::ios::binary);
    if (!in) return fail("reading", p, ENOENT), std::nullopt;
    // The buffer starts at the full limit and is then cut to the count that arrived.
    std::string out(kReadLimit, '\0');
    in.read(out.data(), static_cast<std::streamsize>(kReadLimit));
    // Reaching the end early sets the stream's fail state but not its bad state, so a short file
    // is not an error.
    if (in.bad()) return fail("reading", p, EIO), std::nullopt;
    out.resize(static_cast<size_t>(in.gcount()));
    bytes_read_ += out.size();
    return out;
#endif
}

// Runs on the caller's thread for write_atomic and on the writer's thread for queued files. The
// reason therefore goes into the argument and not straight into last_error_, which belongs to the
// caller's side.
bool FileStorage::write_file(const std::string& name, std::string_view content,
                             std::string& why) const {
    const std::string final_path = path(name);
    if (!valid_name(name)) {
        why = "writing " + name + " refused: not a plain file name";
        return false;
    }
    if (lock_.state() == FolderLock::State::taken) {
        why = "writing " + final_path + " refused: another Eggfall game is using the folder";
        return false;
    }
    const ReplaceResult r = replace_file(final_path, content, &hook_);
    // A stop by the hook leaves the error at 0, so both have to be checked.
    if (r.error == 0 && !r.stopped) return true;
    std::string file = final_path;
    // Names the real file as well when the path was a link, since the cause may lie there.
    if (r.target != final_path && !r.target.empty()) file += " (a link to " + r.target + ")";
    if (r.stopped) {
        why = "writing " + file + " stopped before its step " + r.stopped_at;
    } else {
        why = "writing " + file + " failed: " + (r.what.empty() ? error_reason(r.error) : r.what);
    }
    return false;
}

bool FileStorage::write_atomic(const std::string& name, std::string_view content) {
    // In order with what was handed over before.
    writer_.flush();
    // On success the last error text stays as it was, so it means something only after a false
    // result.
    return write_file(name, content, last_error_);
}

// True means only that the content was handed over; a later failure comes out through
// take_failure(). The copy's name is not checked here but when the writer reaches it. The call can
// wait if the writer's slots are all taken by other names.
bool FileStorage::write_soon(const std::string& name, std::string_view content,
                             const std::string* copy) {
    if (!valid_name(name)) {
        last_error_ = "writing " + name + " refused: not a plain file name";
        return false;
    }
    writer_.hand_over(name, content, copy);
    return true;
}

void FileStorage::flush() { writer_.flush(); }

bool FileStorage::take_failure(std::string& name, std::string& why) {
    return writer_.take_failure(name, why);
}

std::string default_user_data_folder() {
    fs::path base;
    // A variable that is set but empty counts as unset. With neither variable usable, the working
    // folder is the base.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::current_path();
    }
    const fs::path folder = base / "Eggfall" / "Eggfall";
    std::error_code ec;
    // A failure is not reported here; the path is returned either way.
    fs::create_directories(folder, ec);
    return folder.string();
}

bool FileStorage::remove(const std::string& name) {
    if (!valid_name(name)) return false;
    // A write still waiting would otherwise bring the file back after its removal.
    writer_.flush();
    std::error_code ec;
    // False both when there was nothing to remove and when removing failed. A link is removed
    // itself, not the file it points to.
    return fs::remove(path(name), ec);
}

}  // namespace eggfall
