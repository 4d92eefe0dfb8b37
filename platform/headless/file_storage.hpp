#pragma once
// The player's files in one folder. A write goes to a temporary file beside the old one,
// is flushed to disk and then renamed over it, so the file is always the old one or the new one.

#include <string>

#include "platform/api.hpp"

namespace eggfall {

class FileStorage : public Storage {
public:
    explicit FileStorage(std::string folder);
    bool exists(const std::string& name) override;
    std::optional<std::string> read(const std::string& name) override;
    bool write_atomic(const std::string& name, const std::string& content) override;
    bool remove(const std::string& name) override;
    std::string last_error() const override { return last_error_; }
    std::string problem() override;
    const std::string& folder() const { return folder_; }

private:
    // Only plain file names are accepted, never paths that could leave the folder.
    bool valid_name(const std::string& name) const;
    std::string path(const std::string& name) const;
    bool fail(const std::string& what, const std::string& file, int err);
    std::string folder_;
    std::string last_error_;
};

// The folder a desktop system gives an application for its own data, created if needed
// ($XDG_DATA_HOME/Eggfall/Eggfall, or ~/.local/share/Eggfall/Eggfall).
std::string default_user_data_folder();

}  // namespace eggfall
