#pragma once
// The player's files in the page's local storage, one entry per file. An entry is replaced in
// one step, so a file holds either its old or its new content, as on disk; a full or refused
// storage makes the write fail and leaves the old content in place.

#include "platform/api.hpp"

namespace eggfall {

class WebStorage : public Storage {
public:
    explicit WebStorage(Device& device) : device_(device) {}
    bool exists(const std::string& name) override;
    std::optional<std::string> read(const std::string& name) override;
    bool write_atomic(const std::string& name, std::string_view content) override;
    bool remove(const std::string& name) override;

    static bool valid_name(const std::string& name);

private:
    Device& device_;
};

}  // namespace eggfall
