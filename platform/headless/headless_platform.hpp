#pragma once
// The deterministic backend: audio and ads that record what the game asked of them, a device
// whose "clock" derives from a fixed seed, and the player's files in a folder.
// Used by tests, replays, benchmarks and the headless mode.

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/api.hpp"
#include "platform/headless/file_storage.hpp"
#include "platform/headless/local_ads.hpp"

namespace eggfall {

struct RecordedOp {
    std::string op;
    std::string name;  // the sound, when the op names one
};

class RecordingAudio : public Audio {
public:
    void play(const std::string& sound, int priority, bool loop) override;
    void stop(const std::string& sound) override;
    void stop_all() override;
    void pause_all() override;
    void resume_all() override;
    void resume(const std::string& sound) override;
    bool is_playing(const std::string& sound) const override;
    std::vector<RecordedOp> take_ops();
    // Forgets the ops recorded so far, keeping their storage for the next ones.
    void drop_ops() { ops_.clear(); }
    const std::vector<RecordedOp>& ops() const { return ops_; }

private:
    std::vector<RecordedOp> ops_;
    std::set<std::string> looping_;
};

// Ads as a script says: which formats report loaded, and callbacks delivered on request.
class ScriptedAds : public Ads {
public:
    void init() override { record("init"); }
    void setup_banner(const std::string&) override { record("setup_banner"); }
    void setup_interstitial(const std::string&) override { record("setup_interstitial"); }
    void setup_rewarded(const std::string&) override { record("setup_rewarded"); }
    void load_interstitial() override { record("load_interstitial"); }
    void load_rewarded() override { record("load_rewarded"); }
    void create_banner(double, double) override { record("create_banner"); }
    void hide_banner() override { record("hide_banner"); }
    bool interstitial_loaded() override { return interstitial_ready; }
    void show_interstitial() override { record("show_interstitial"); }
    bool rewarded_loaded() override { return rewarded_ready; }
    void show_rewarded() override { record("show_rewarded"); }
    std::vector<AdCallback> take_callbacks() override;

    void queue(AdCallback cb) { queued_.push_back(std::move(cb)); }
    std::vector<RecordedOp> take_ops();
    void drop_ops() { ops_.clear(); }

    bool interstitial_ready = false;
    bool rewarded_ready = false;

private:
    void record(const char* op) { ops_.push_back({op, ""}); }
    std::vector<RecordedOp> ops_;
    std::vector<AdCallback> queued_;
};

// Records every op and passes it on to the game's own simulated ad network.
class RecordingAds : public Ads {
public:
    explicit RecordingAds(Ads& inner) : inner_(inner) {}
    void init() override { record("init"), inner_.init(); }
    void setup_banner(const std::string& id) override {
        record("setup_banner"), inner_.setup_banner(id);
    }
    void setup_interstitial(const std::string& id) override {
        record("setup_interstitial"), inner_.setup_interstitial(id);
    }
    void setup_rewarded(const std::string& id) override {
        record("setup_rewarded"), inner_.setup_rewarded(id);
    }
    void load_interstitial() override { record("load_interstitial"), inner_.load_interstitial(); }
    void load_rewarded() override { record("load_rewarded"), inner_.load_rewarded(); }
    void create_banner(double x, double y) override {
        record("create_banner"), inner_.create_banner(x, y);
    }
    void hide_banner() override { record("hide_banner"), inner_.hide_banner(); }
    bool interstitial_loaded() override { return inner_.interstitial_loaded(); }
    void show_interstitial() override { record("show_interstitial"), inner_.show_interstitial(); }
    bool rewarded_loaded() override { return inner_.rewarded_loaded(); }
    void show_rewarded() override { record("show_rewarded"), inner_.show_rewarded(); }
    std::vector<AdCallback> take_callbacks() override { return inner_.take_callbacks(); }
    std::vector<RecordedOp> take_ops();
    void drop_ops() { ops_.clear(); }

private:
    void record(const char* op) { ops_.push_back({op, ""}); }
    Ads& inner_;
    std::vector<RecordedOp> ops_;
};

class HeadlessDevice : public Device {
public:
    explicit HeadlessDevice(std::uint64_t seed) : seed_state_(seed) {}
    OsType os() const override { return os_type; }
    bool network_connected() const override { return network; }
    void log(const std::string& line) override;
    std::uint64_t clock_seed() override;
    void end_game() override { ended = true; }

    OsType os_type = OsType::other;
    bool network = true;
    bool ended = false;
    bool echo_log = true;
    // The latest lines logged, oldest first: a long run keeps only this many.
    static constexpr size_t kKeptLines = 1000;
    std::deque<std::string> lines;

private:
    std::uint64_t seed_state_;
};

// A whole headless platform in one object, for tests and tools.
struct HeadlessPlatform {
    enum class AdsMode { local, scripted };
    // `save_dir` holds the player's files and is locked for this platform's life; empty for
    // a platform whose files are kept elsewhere (the balance report's, in memory), which then
    // locks nothing.
    HeadlessPlatform(const std::string& save_dir, std::uint64_t seed,
                     AdsMode mode = AdsMode::scripted);

    Platform platform();
    std::vector<RecordedOp> take_ad_ops();
    // Forgets the recorded sound and ad ops, keeping their storage: for runs nobody dumps.
    void drop_ops();
    // Advances the simulated ad network by one frame.
    void tick();

    RecordingAudio audio;
    ScriptedAds scripted_ads;
    LocalAdNetwork local_ads;
    RecordingAds recording_local{local_ads};
    HeadlessDevice device;
    FileStorage storage;
    AdsMode ads_mode;
};

}  // namespace eggfall
