#pragma once
// The player's files kept in memory: a balance play or a bench measures play, not the disk a
// caught item's save goes to, and never touches a real save folder.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/api.hpp"

namespace eggfall {

class MemoryStorage : public Storage {
public:
    bool exists(const std::string& name) override { return files_.count(name) > 0; }
    std::optional<std::string> read(const std::string& name) override {
        const auto it = files_.find(name);
        if (it == files_.end()) return std::nullopt;
        return it->second;
    }
    bool write_atomic(const std::string& name, std::string_view content) override {
        files_[name] = std::string(content);
        return true;
    }
    bool remove(const std::string& name) override { return files_.erase(name) > 0; }

private:
    std::map<std::string, std::string> files_;
};

}  // namespace eggfall
