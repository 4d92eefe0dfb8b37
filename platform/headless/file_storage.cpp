#include "platform/headless/file_storage.hpp"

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

// "permission denied", as a log line reads best.
std::string reason(int err) {
    std::string r = std::generic_category().message(err);
    if (!r.empty() && r[0] >= 'A' && r[0] <= 'Z') r[0] = static_cast<char>(r[0] - 'A' + 'a');
    return r;
}

// Temporary names tried in turn: something a crash or a user left under the first one
// (a folder, a link, a file we may not write) must not stop every save.
constexpr int kTempNames = 8;
std::string temp_name(const std::string& final_path, int i) {
    return final_path + ".tmp" + (i == 0 ? "" : "." + std::to_string(i));
}

}  // namespace

FileStorage::FileStorage(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    if (!folder_.empty()) fs::create_directories(folder_, ec);
}

bool FileStorage::valid_name(const std::string& name) const {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string FileStorage::path(const std::string& name) const {
    return (fs::path(folder_) / name).string();
}

bool FileStorage::fail(const std::string& what, const std::string& file, int err) {
    last_error_ = what + " " + file + " failed: " + reason(err);
    return false;
}

std::string FileStorage::problem() {
    const std::string folder = folder_.empty() ? "." : folder_;
    std::error_code ec;
    const fs::file_status st = fs::status(folder, ec);
    if (ec) return "the save folder " + folder + " cannot be used: " + reason(ec.value());
    if (!fs::is_directory(st)) return "the save folder " + folder + " is not a folder";
    return "";
}

bool FileStorage::exists(const std::string& name) {
    if (!valid_name(name)) return false;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path(name), ec);
    // Anything under the name counts, and so does a name that cannot even be looked at:
    // the caller then learns from read() why it cannot be used, rather than taking it for
    // absent and writing over it.
    if (ec) return ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
    return fs::exists(st);
}

std::optional<std::string> FileStorage::read(const std::string& name) {
    if (!valid_name(name)) {
        last_error_ = "reading " + name + " refused: not a plain file name";
        return std::nullopt;
    }
    const std::string p = path(name);
#if defined(__unix__) || defined(__APPLE__)
    // Read errors are told apart from the end of the file: half a file is no file.
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("reading", p, errno), std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : (errno ? errno : EINVAL);
        ::close(fd);
        return fail("reading", p, err), std::nullopt;
    }
    std::string out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return fail("reading", p, err), std::nullopt;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
#else
    std::ifstream in(p, std::ios::binary);
    if (!in) return fail("reading", p, ENOENT), std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return fail("reading", p, EIO), std::nullopt;
    return ss.str();
#endif
}

bool FileStorage::write_atomic(const std::string& name, const std::string& content) {
    if (!valid_name(name)) {
        last_error_ = "writing " + name + " refused: not a plain file name";
        return false;
    }
    const std::string final_path = path(name);
#if defined(__unix__) || defined(__APPLE__)
    int fd = -1;
    int first_err = 0;
    std::string temp_path;
    for (int i = 0; i < kTempNames && fd < 0; ++i) {
        temp_path = temp_name(final_path, i);
        // Never through a link: the temporary file is ours, beside the save.
        fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && first_err == 0) first_err = errno;
        // A folder that is missing or full will not get better under another name.
        if (fd < 0 && (errno == ENOENT || errno == ENOTDIR || errno == ENOSPC || errno == EROFS))
            break;
    }
    if (fd < 0) return fail("writing", final_path, first_err);
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temp_path.c_str());
            return fail("writing", final_path, err);
        }
        done += static_cast<size_t>(n);
    }
    // The new content must be on disk before the rename makes it the save.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp_path.c_str());
        return fail("writing", final_path, err);
    }
    ::close(fd);
    if (std::rename(temp_path.c_str(), final_path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp_path.c_str());
        return fail("writing", final_path, err);
    }
    // Make the rename itself durable.
    const int dfd = ::open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
#else
    const std::string temp_path = temp_name(final_path, 0);
    {
        std::ofstream out(temp_path, std::ios::binary | std::ios::trunc);
        if (!out) return fail("writing", final_path, EACCES);
        out << content;
        out.flush();
        if (!out) return fail("writing", final_path, EIO);
    }
    std::error_code ec;
    fs::rename(temp_path, final_path, ec);
    if (ec) return fail("writing", final_path, ec.value());
    return true;
#endif
}

std::string default_user_data_folder() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::current_path();
    }
    const fs::path folder = base / "Eggfall" / "Eggfall";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder.string();
}

bool FileStorage::remove(const std::string& name) {
    std::error_code ec;
    return valid_name(name) && fs::remove(path(name), ec);
}

}  // namespace eggfall
