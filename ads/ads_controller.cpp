/*
 * Turns the ad extension's callbacks into load calls and game changes. Creation offers the request
 * flags to the rest of the game, then initialises the extension and hands it the unit ids; after
 * that each callback is sorted by its "type" entry. An interstitial that was asked for leads on to
 * the level page, and an earned reward goes through reward_dispatch, which compares the state's
 * `reward` code with the current screen before it pays out.
 */
#include "ads/ads_controller.hpp"

#include <nlohmann/json.hpp>

#include "ads/ad_settings.hpp"
#include "core/game.hpp"
#include "meta/level_page.hpp"
#include "meta/lives.hpp"
#include "meta/lives_shop.hpp"
#include "meta/map_pages.hpp"
#include "meta/save_file.hpp"
#include "play/fail_screen.hpp"
#include "play/level_continue.hpp"

namespace eggfall {

void AdsController::create(Game& game) {
    game.ads_controller = id();
    // The service points at this member, so flags set through it are the ones ad_callback reads
    // and clears.
    game.provide<AdRequests>(&asked_);
    std::string problem;
    const AdUnitIds ids = ad_unit_ids(game.storage, game.device.os(), problem);
    // A failed read does not stop the set-up: ids holds empty strings then, and the calls below go
    // on with them.
    if (!problem.empty()) game.log("ad settings: " + problem + "; the ads run without unit ids");
    game.ads.init();
    game.ads.setup_banner(ids.banner);
    game.ads.setup_interstitial(ids.interstitial);
    game.ads.setup_rewarded(ids.rewarded);
}

void AdsController::ad_callback(Game& game, const AdCallback& cb) {
    // Without a network the callback is dropped before it is logged or acted on, so the flags stay
    // as they were.
    if (!game.device.network_connected()) return;
    const auto type_it = cb.find("type");
    if (type_it == cb.end()) return;
    // The callback's entries as a JSON object; junk text is escaped, never interpreted.
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [k, v] : cb) data[k] = v;
    // dump() would throw on text that is not valid UTF-8; the replace handler puts a substitute
    // character there instead.
    game.log("LocalAds: " + data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));

    const std::string& type = type_it->second;
    Ads& ads = game.ads;
    if (type == "initialised") {
        ads.load_interstitial();
        ads.load_rewarded();
        ads.create_banner(0, 0);
    } else if (type == "banner_failed") {
        ads.create_banner(0, 0);
    } else if (type == "interstitial_failed_load") {
        ads.load_interstitial();
    } else if (type == "interstitial_failed_show" || type == "interstitial_dismissed") {
        asked_.interstitial = false;
        ads.load_interstitial();
    } else if (type == "interstitial_shown") {
        ads.load_interstitial();
        // Acts once, on the map page the win screen went to; a level started meanwhile
        // goes on.
        const bool asked = asked_.interstitial;
        // Cleared before the room test, so the request is spent even when it is ignored below.
        asked_.interstitial = false;
        if (!asked || map_page_index(game.world.room()) < 0) {
            game.log(std::string("interstitial shown ") +
                     (asked ? "after the player left the map for " + game.world.room()
                            : std::string("with none asked for")) +
                     "; ignored");
            return;
        }
        game.world.unfreeze_all();
        goto_level_page(game);
    } else if (type == "rewarded_failed_load" || type == "rewarded_failed_show" ||
               type == "rewarded_dismissed") {
        ads.load_rewarded();
    } else if (type == "reward_earned") {
        reward_dispatch(game);
        ads.load_rewarded();
    }
}

void reward_dispatch(Game& game) {
    GameState& gs = game.state;
    // A reward pays out only on the screen that asked for it, and only once: a video that
    // failed to show leaves `reward` set after the player has moved on.
    const bool on_fail_screen = game.world.room() == "play" && game.world.exists<FailScreen>();
    const bool in_shop = game.world.exists<LivesShop>();
    const bool for_continue = gs.reward == reward_continue;
    // With reward_none both halves are false, and neither branch further down matches, so nothing
    // is granted.
    if ((for_continue && !on_fail_screen) || (gs.reward == reward_lives && !in_shop)) {
        game.log(std::string("reward for ") + (for_continue ? "a level continue" : "lives") +
                 " arrived away from the " + (for_continue ? "fail screen" : "lives shop") +
                 " in " + game.world.room() + "; ignored");
        gs.reward = reward_none;
        return;
    }
    if (gs.reward == reward_continue) {
        level_continue(game);
        // Once this is reset, a second reward_earned finds reward_none and grants nothing.
        gs.reward = reward_none;
        game.ads.hide_banner();
    } else if (gs.reward == reward_lives) {
        gs.lives = kFullLives;
        close_lives_shop(game);
        // The lives are filled before the save, so the saved state has the full set.
        save_game(game);
        gs.reward = reward_none;
    }
}

EGGFALL_REGISTER_KIND(AdsController);

}  // namespace eggfall
