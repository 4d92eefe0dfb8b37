#pragma once
// The game's own simulated ad network, behind the same interface a real network adapter
// would use: loads take a while and sometimes fail, shown ads report back after a delay.
// Advanced one frame at a time by tick(), so it is deterministic for a given seed.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/api.hpp"
#include "platform/random.hpp"

namespace eggfall {

class LocalAdNetwork : public Ads {
public:
    explicit LocalAdNetwork(std::uint64_t seed = 7);

    void init() override;
    void setup_banner(const std::string& unit_id) override { banner_id_ = unit_id; }
    void setup_interstitial(const std::string& unit_id) override { interstitial_id_ = unit_id; }
    void setup_rewarded(const std::string& unit_id) override { rewarded_id_ = unit_id; }
    void load_interstitial() override;
    void load_rewarded() override;
    void create_banner(double x, double y) override;
    void hide_banner() override { banner_visible_ = false; }
    bool interstitial_loaded() override { return interstitial_ready_; }
    void show_interstitial() override;
    bool rewarded_loaded() override { return rewarded_ready_; }
    void show_rewarded() override;
    std::vector<AdCallback> take_callbacks() override;

    void tick();

    // What a backend shows: the banner strip and a full-screen ad while one plays.
    bool banner_visible() const { return banner_visible_; }
    enum class Showing { none, interstitial, rewarded };
    Showing showing() const { return showing_; }
    int showing_frames_left() const;
    // The player closes the full-screen ad early (the back key or a close tap on the ad).
    void close_ad();

private:
    struct Pending {
        std::uint64_t due;
        AdCallback callback;
    };
    void later(int frames, AdCallback cb);
    bool fills();

    Random rng_;
    std::uint64_t now_ = 0;
    std::vector<Pending> pending_;
    std::vector<AdCallback> ready_;
    bool initialised_ = false;
    bool interstitial_ready_ = false;
    bool rewarded_ready_ = false;
    bool banner_visible_ = false;
    Showing showing_ = Showing::none;
    std::uint64_t showing_until_ = 0;
    bool reward_due_ = false;
    std::string banner_id_, interstitial_id_, rewarded_id_;
};

}  // namespace eggfall
