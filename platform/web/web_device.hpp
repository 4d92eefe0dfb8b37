#pragma once
// The device as the page knows it: the system from the browser's own description, the
// network from its online flag, the log on the page's console.

#include <optional>

#include "platform/api.hpp"

namespace eggfall {

class WebDevice : public Device {
public:
    // With a seed, clock_seed gives the same numbers in every run (the page's ?seed=N).
    explicit WebDevice(std::optional<std::uint64_t> seed = std::nullopt);
    OsType os() const override { return os_; }
    bool network_connected() const override;
    void log(const std::string& line) override;
    std::uint64_t clock_seed() override;
    // A page cannot close itself: the loop stops and the page says the game has ended.
    void end_game() override { ended_ = true; }
    bool ended() const { return ended_; }

private:
    OsType os_ = OsType::other;
    bool ended_ = false;
    std::optional<std::uint64_t> seed_state_;
};

}  // namespace eggfall
