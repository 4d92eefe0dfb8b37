/*
 * Swaps a file's content by filling a uniquely named sibling and renaming it into place, with one
 * variant for Unix and Apple systems and one for the rest. On the former, the path is first
 * resolved through its links, and that resolved target decides where the temporary file lives and
 * what the rename hits. A hook is asked before each step, and a refusal ends the call with the
 * temporary file left as it stands. Failures come back as error codes in the result, and the name
 * check at the top recognises files left behind by an interrupted write.
 */
#include "platform/headless/atomic_file.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace eggfall {

namespace fs = std::filesystem;

const char* step_name(WriteStep step) {
    switch (step) {
        case WriteStep::create_temp:
            return "create_temp";
        case WriteStep::write:
            return "write";
        case WriteStep::write_rest:
            return "write_rest";
        case WriteStep::sync:
            return "sync";
        case WriteStep::rename:
            return "rename";
        case WriteStep::sync_folder:
            // The last step leaves the switch and gets its name from the final return, so the
            // function returns a string on every path.
            break;
    }
    return "sync_folder";
}

std::string error_reason(int err) {
    std::string r = std::generic_category().message(err);
    // Only a leading ASCII capital is lowered, so "Permission denied" reads well after a colon.
    if (!r.empty() && r[0] >= 'A' && r[0] <= 'Z') r[0] = static_cast<char>(r[0] - 'A' + 'a');
    return r;
}

namespace {

// ".Save.sav.<process>-<count>.tmp": hidden, and the writer's own, so that no other writer
// (another game, another thread) ever opens it.
constexpr const char* kTempSuffix = ".tmp";

// The temporary file sits in the target's own folder so that the rename stays within one file
// system. For "saves/Save.sav", process 42 and count 7 it is "saves/.Save.sav.42-7.tmp". A change
// to this pattern must be made in is_temp_name too.
std::string temp_path_for(const std::string& target, unsigned long long process,
                          unsigned long long count) {
    const fs::path p(target);
    const std::string name = "." + p.filename().string() + "." + std::to_string(process) + "-" +
                             std::to_string(count) + kTempSuffix;
    return (p.parent_path() / name).string();
}

// Shared by all writers in the process and atomic, so two threads never draw the same number.
std::atomic<unsigned long long> g_temp_count{0};

}  // namespace

// Reads the name from its end, because NAME may itself contain dots and digits. For ".a.1-2.tmp",
// i starts at 6, passes "2", "-", "1" and ".", and ends at 2, which leaves "a" as NAME.
bool is_temp_name(const std::string& n) {
    // "." NAME "." DIGITS "-" DIGITS ".tmp"
    const size_t suffix = std::char_traits<char>::length(kTempSuffix);
    // The shortest match has ten characters: two dots, one character of NAME, a digit, a dash, a
    // digit and the suffix.
    if (n.size() < 2 + 4 + suffix || n[0] != '.' ||
        n.compare(n.size() - suffix, suffix, kTempSuffix) != 0)
        return false;
    size_t i = n.size() - suffix;
    // Moves i back over a run of digits and tells whether there was at least one.
    auto digits_back = [&] {
        const size_t end = i;
        while (i > 0 && n[i - 1] >= '0' && n[i - 1] <= '9') --i;
        return i < end;
    };
    if (!digits_back() || i == 0 || n[--i] != '-') return false;
    if (!digits_back() || i < 2 || n[--i] != '.') return false;
    // With i at 1 nothing stands between the two dots, as in "..12-3.tmp", and the name is
    // refused.
    return i > 1;
}

#if defined(__unix__) || defined(__APPLE__)

namespace {

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a pipe (FIFO), not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

// Where the file really is: a link is followed, hop by hop, to the file it names (which need
// not exist yet). 0 or an errno.
int follow_links(const std::string& path, std::string& target) {
    std::string p = path;
    // The limit on hops ends a loop of links, which is then reported as ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            // A missing file is a good answer here: it is the place where a new file will be made.
            if (errno != ENOENT) return errno;
            target = p;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = p;
            return 0;
        }
        char buf[4096];
        const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
        if (n < 0) return errno;
        // readlink does not say when it cuts a path short, so a full buffer is treated as too
        // long.
        if (static_cast<size_t>(n) >= sizeof buf) return ENAMETOOLONG;
        const fs::path link(std::string(buf, static_cast<size_t>(n)));
        // A relative link counts from the folder that holds the link, not from the working folder.
        p = link.is_absolute() ? link.string() : (fs::path(p).parent_path() / link).string();
    }
    return ELOOP;
}

// Repeats until all bytes are taken, since write may accept only some of them or be interrupted by
// a signal. A result of 0 becomes EIO, so the loop cannot spin without progress.
bool write_all(int fd, const char* data, size_t size, int& err) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

ReplaceResult replace_file(const std::string& path, std::string_view content,
                           const StepHook* hook) {
    ReplaceResult r;
    if ((r.error = follow_links(path, r.target)) != 0) return r;
    const std::string& target = r.target;
    // Only a file is ever replaced: a rename would put a file in place of a device or a pipe
    // a link points to.
    struct stat st {};
    // A failing stat is passed over, because a target that does not exist yet is allowed.
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        r.error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        if (!S_ISDIR(st.st_mode)) r.what = kind_of(st.st_mode);
        return r;
    }
    auto go_on = [&](WriteStep step) {
        // Both a null pointer and an empty function mean that there is no hook.
        if (!hook || !*hook || (*hook)(target, step)) return true;
        r.stopped = true;
        r.stopped_at = step_name(step);
        return false;
    };
    if (!go_on(WriteStep::create_temp)) return r;
    int fd = -1;
    std::string temp;
    const auto process = static_cast<unsigned long long>(::getpid());
    // A name taken (by a file a kill left behind, or by anything else) is passed over: the
    // file is created exclusively, so nothing that is there is ever opened or truncated.
    int open_err = 0;
    for (int tries = 0; tries < 100 && fd < 0; ++tries) {
        temp = temp_path_for(target, process, g_temp_count.fetch_add(1));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another try; any other error would meet the next name as
        // well.
        if (fd < 0 && (open_err = errno) != EEXIST) break;
    }
    if (fd < 0) {
        r.error = open_err;
        return r;
    }
    // For failures while the file is still open. The caller's errno is passed by value, so the
    // close and unlink here cannot overwrite it.
    auto give_up = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        r.error = err;
        return r;
    };
    int err = 0;
    // Two separate writes give the hook a point where the file is half full. Five bytes are split
    // into 2 and 3.
    const size_t half = content.size() / 2;
    // A stop closes the descriptor but keeps the temporary file, unlike give_up, which removes it.
    if (!go_on(WriteStep::write)) return ::close(fd), r;
    if (!write_all(fd, content.data(), half, err)) return give_up(err);
    if (!go_on(WriteStep::write_rest)) return ::close(fd), r;
    if (!write_all(fd, content.data() + half, content.size() - half, err)) return give_up(err);
    // The new content must be on the disk before the rename makes it the file.
    if (!go_on(WriteStep::sync)) return ::close(fd), r;
    if (::fsync(fd) != 0) return give_up(errno);
    // The descriptor is not to be closed again after this, even on failure, so give_up can no
    // longer be used.
    if (::close(fd) != 0) {
        r.error = errno;
        ::unlink(temp.c_str());
        return r;
    }
    if (!go_on(WriteStep::rename)) return r;
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        r.error = errno;
        ::unlink(temp.c_str());
        return r;
    }
    // The rename itself made durable.
    if (!go_on(WriteStep::sync_folder)) return r;
    // By now the new file is in place, so failing to open or flush the folder is not reported as
    // an error. A target without a folder part uses the working folder.
    const std::string folder = fs::path(target).parent_path().string();
    const int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return r;
}

#else

// Here links are not resolved and the target is the given path.
ReplaceResult replace_file(const std::string& path, std::string_view content,
                           const StepHook* hook) {
    ReplaceResult r;
    r.target = path;
    auto go_on = [&](WriteStep step) {
        if (!hook || !*hook || (*hook)(path, step)) return true;
        r.stopped = true;
        r.stopped_at = step_name(step);
        return false;
    };
    if (!go_on(WriteStep::create_temp)) return r;
    const std::string temp = temp_path_for(path, 0, g_temp_count.fetch_add(1));
    {
        // This scope closes the stream before the rename, as some systems refuse to rename an open
        // file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The stream carries no error code of its own, so a general one is chosen.
        if (!out) return r.error = EACCES, r;
        if (!go_on(WriteStep::write)) return r;
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!go_on(WriteStep::write_rest) || !go_on(WriteStep::sync)) return r;
        out.flush();
        if (!out) return r.error = EIO, r;
    }
    if (!go_on(WriteStep::rename)) return r;
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) return r.error = ec.value(), r;
    // Nothing is left to do at this step, but the hook is still asked and a refusal is recorded in
    // the result.
    go_on(WriteStep::sync_folder);
    return r;
}

#endif

}  // namespace eggfall
