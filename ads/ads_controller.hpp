#pragma once
// The ads controller: sets the extension up at start-up, keeps an interstitial and a rewarded
// video loaded, and grants what a watched video pays out.

#include "core/instance.hpp"
#include "play/ad_requests.hpp"

namespace eggfall {

class AdsController : public Instance {
    EGGFALL_KIND("ads_controller")
public:
    void create(Game& game) override;
    void ad_callback(Game& game, const AdCallback& cb) override;

private:
    AdRequests asked_;
};

// What a rewarded video grants, by `reward` (a RewardCode): a continue of the failed level or a
// full set of lives, each only on the screen that asked for it.
void reward_dispatch(Game& game);

}  // namespace eggfall
