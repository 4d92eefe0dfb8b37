/*
 * Simulates an ad network on a frame counter that moves only in tick(). Requests queue callbacks
 * with a due frame; tick() moves the due ones to a ready list, and take_callbacks() empties that
 * list. An ad must be initialised, then loaded, then shown, and the ready flags change only when
 * the matching callback falls due, so the game never sees an ad loaded before its delay has
 * passed.
 */
#include "platform/headless/local_ads.hpp"

#include <algorithm>

namespace eggfall {

namespace {
constexpr int kInitFrames = 30;
constexpr int kLoadFrames = 90;
constexpr int kInterstitialFrames = 5 * 60;
constexpr int kRewardedFrames = 8 * 60;
}  // namespace

LocalAdNetwork::LocalAdNetwork(std::uint64_t seed) : rng_(seed) {}

// The counter goes up before due entries are collected, so a delay of 0 and one of 1 both arrive
// on the next tick. A load asked for at frame 100 reports at frame 190.
void LocalAdNetwork::later(int frames, AdCallback cb) {
    pending_.push_back({now_ + static_cast<std::uint64_t>(frames), std::move(cb)});
}

// Nine loads in ten succeed, as with a real network's fill rate.
bool LocalAdNetwork::fills() { return rng_.below(10) != 0; }

void LocalAdNetwork::init() { later(kInitFrames, {{"type", "initialised"}}); }

void LocalAdNetwork::load_interstitial() {
    // Before initialisation the request fails after the usual delay; with an ad already loaded it
    // is dropped without a callback. Neither case draws from the generator, so they don't shift
    // later fills.
    if (!initialised_ || interstitial_ready_) {
        if (!initialised_)
            later(kLoadFrames,
                  {{"type", "interstitial_failed_load"}, {"error", "not initialised"}});
        return;
    }
    if (fills()) {
        later(kLoadFrames, {{"type", "interstitial_loaded"}});
    } else {
        later(kLoadFrames, {{"type", "interstitial_failed_load"}, {"error", "no fill"}});
    }
}

void LocalAdNetwork::load_rewarded() {
    if (!initialised_ || rewarded_ready_) {
        if (!initialised_)
            later(kLoadFrames, {{"type", "rewarded_failed_load"}, {"error", "not initialised"}});
        return;
    }
    if (fills()) {
        later(kLoadFrames, {{"type", "rewarded_loaded"}});
    } else {
        later(kLoadFrames, {{"type", "rewarded_failed_load"}, {"error", "no fill"}});
    }
}

void LocalAdNetwork::create_banner(double, double) {
    banner_visible_ = true;
    later(kLoadFrames, {{"type", "banner_loaded"}});
}

void LocalAdNetwork::show_interstitial() {
    if (!interstitial_ready_ || showing_ != Showing::none) {
        later(1, {{"type", "interstitial_failed_show"}});
        return;
    }
    // Showing uses up the loaded ad, so another must be loaded before the next show.
    interstitial_ready_ = false;
    showing_ = Showing::interstitial;
    showing_until_ = now_ + kInterstitialFrames;
    later(1, {{"type", "interstitial_shown"}});
}

void LocalAdNetwork::show_rewarded() {
    if (!rewarded_ready_ || showing_ != Showing::none) {
        later(1, {{"type", "rewarded_failed_show"}});
        return;
    }
    rewarded_ready_ = false;
    showing_ = Showing::rewarded;
    showing_until_ = now_ + kRewardedFrames;
    reward_due_ = true;
    later(1, {{"type", "rewarded_shown"}});
}

int LocalAdNetwork::showing_frames_left() const {
    // The end frame is unsigned, so subtracting once it has passed would wrap to a huge number.
    if (showing_ == Showing::none || showing_until_ <= now_) return 0;
    return static_cast<int>(showing_until_ - now_);
}

// The dismissal goes through the pending queue, not straight to the ready list, to keep the order.
// If an ad is shown and closed at frame 200, its shown callback is due at 201 and the dismissal at
// 200; the next tick collects both in the order asked, shown first.
void LocalAdNetwork::close_ad() {
    if (showing_ == Showing::interstitial) {
        later(0, {{"type", "interstitial_dismissed"}});
    } else if (showing_ == Showing::rewarded) {
        // Closed before the end: no reward.
        reward_due_ = false;
        later(0, {{"type", "rewarded_dismissed"}});
    }
    showing_ = Showing::none;
}

void LocalAdNetwork::tick() {
    ++now_;
    // An ad that runs its full time ends here: a rewarded one shown at frame 1000 ends when the
    // counter reaches 1480, with the reward reported before the dismissal.
    if (showing_ != Showing::none && now_ >= showing_until_) {
        if (showing_ == Showing::rewarded) {
            if (reward_due_) ready_.push_back({{"type", "reward_earned"}, {"amount", "1"}});
            reward_due_ = false;
            ready_.push_back({{"type", "rewarded_dismissed"}});
        } else {
            ready_.push_back({{"type", "interstitial_dismissed"}});
        }
        showing_ = Showing::none;
    }
    // Due callbacks in the order they were asked for.
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [&](const Pending& p) { return p.due <= now_; });
    for (auto it = pending_.begin(); it != due; ++it) {
        // This refers into the callback, so the flags must be set before the callback is moved
        // away.
        const std::string& type = it->callback["type"];
        if (type == "initialised") initialised_ = true;
        if (type == "interstitial_loaded") interstitial_ready_ = true;
        if (type == "rewarded_loaded") rewarded_ready_ = true;
        ready_.push_back(std::move(it->callback));
    }
    pending_.erase(pending_.begin(), due);
}

std::vector<AdCallback> LocalAdNetwork::take_callbacks() {
    std::vector<AdCallback> out;
    out.swap(ready_);
    return out;
}

}  // namespace eggfall
