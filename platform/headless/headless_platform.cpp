/*
 * Stands in for the player's devices: sound and ad calls are appended to lists of ops, which the
 * owner takes or drops between steps. ads_mode picks which of two ad objects is in use, and
 * platform(), take_ad_ops() and tick() each read it, so it should stay the same for a whole run.
 * Clock seeds and ad fills both derive from the constructor's seed, so the same calls give the
 * same run.
 */
#include "platform/headless/headless_platform.hpp"

#include <iostream>

#include "platform/random.hpp"

namespace eggfall {

void RecordingAudio::play(const std::string& sound, int, bool loop) {
    ops_.push_back({loop ? "loop" : "play", sound});
    if (loop) looping_.insert(sound);
}
void RecordingAudio::stop(const std::string& sound) {
    ops_.push_back({"stop", sound});
    looping_.erase(sound);
}
void RecordingAudio::stop_all() {
    ops_.push_back({"stop_all", ""});
    looping_.clear();
}
void RecordingAudio::pause_all() { ops_.push_back({"pause_all", ""}); }
void RecordingAudio::resume_all() { ops_.push_back({"resume_all", ""}); }
void RecordingAudio::resume(const std::string& sound) { ops_.push_back({"resume", sound}); }
// Answers from the set of looping sounds: a one-shot play adds nothing to it, and pausing leaves
// it as it was.
bool RecordingAudio::is_playing(const std::string& sound) const {
    return looping_.count(sound) > 0;
}
std::vector<RecordedOp> RecordingAudio::take_ops() {
    std::vector<RecordedOp> out;
    out.swap(ops_);
    return out;
}

std::vector<AdCallback> ScriptedAds::take_callbacks() {
    std::vector<AdCallback> out;
    out.swap(queued_);
    return out;
}
std::vector<RecordedOp> ScriptedAds::take_ops() {
    std::vector<RecordedOp> out;
    out.swap(ops_);
    return out;
}
std::vector<RecordedOp> RecordingAds::take_ops() {
    std::vector<RecordedOp> out;
    out.swap(ops_);
    return out;
}

void HeadlessDevice::log(const std::string& line) {
    if (lines.size() >= kKeptLines) lines.pop_front();
    lines.push_back(line);
    if (echo_log) std::cerr << line << "\n";
}

std::uint64_t HeadlessDevice::clock_seed() { return splitmix64(seed_state_); }

// The XOR sets the two random streams apart. Both start with splitmix64, so with an equal seed the
// ad network's four state words would be the device's first four clock seeds.
HeadlessPlatform::HeadlessPlatform(const std::string& save_dir, std::uint64_t seed, AdsMode mode)
    : local_ads(seed ^ 0xADull), device(seed), storage(save_dir), ads_mode(mode) {}

Platform HeadlessPlatform::platform() {
    Ads& ads = ads_mode == AdsMode::local ? static_cast<Ads&>(recording_local)
                                          : static_cast<Ads&>(scripted_ads);
    return Platform{audio, ads, device, storage};
}

std::vector<RecordedOp> HeadlessPlatform::take_ad_ops() {
    return ads_mode == AdsMode::local ? recording_local.take_ops() : scripted_ads.take_ops();
}

void HeadlessPlatform::drop_ops() {
    audio.drop_ops();
    scripted_ads.drop_ops();
    recording_local.drop_ops();
}

void HeadlessPlatform::tick() {
    if (ads_mode == AdsMode::local) local_ads.tick();
}

}  // namespace eggfall
