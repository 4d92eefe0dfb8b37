#include "platform/headless/file_storage.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eggfall {

namespace fs = std::filesystem;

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

bool FileStorage::exists(const std::string& name) {
    std::error_code ec;
    return valid_name(name) && fs::is_regular_file(path(name), ec);
}

std::optional<std::string> FileStorage::read(const std::string& name) {
    if (!valid_name(name)) return std::nullopt;
    std::ifstream in(path(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool FileStorage::write_atomic(const std::string& name, const std::string& content) {
    if (!valid_name(name)) return false;
    const std::string final_path = path(name);
    const std::string temp_path = final_path + ".tmp";
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp_path.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The new content must be on disk before the rename makes it the save.
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(temp_path.c_str());
        return false;
    }
    ::close(fd);
    if (std::rename(temp_path.c_str(), final_path.c_str()) != 0) {
        ::unlink(temp_path.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dfd = ::open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
#else
    {
        std::ofstream out(temp_path, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << content;
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temp_path, final_path, ec);
    return !ec;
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
