#pragma once
// Device services on SDL: the operating system, the network, the log and the clock seed.

#include <cstdint>
#include <optional>

#include "platform/api.hpp"

namespace eggfall {

class SdlDevice : public Device {
public:
    // forced_os: what --os said, if anything; seed: derive every clock seed from it.
    SdlDevice(std::optional<OsType> forced_os, std::optional<std::uint64_t> seed);

    OsType os() const override { return os_; }
    // Desktop builds are treated as always connected.
    bool network_connected() const override { return true; }
    void log(const std::string& line) override;
    std::uint64_t clock_seed() override;
    void end_game() override { ended_ = true; }

    bool ended() const { return ended_; }

    // The system SDL reports itself running on.
    static OsType detect_os();

private:
    OsType os_;
    std::optional<std::uint64_t> seed_state_;
    bool ended_ = false;
};

}  // namespace eggfall
