#pragma once
// The three ad unit identifiers of a platform. They are settings, read from AdUnits.ini in
// the player's data folder; a system without an entry uses empty identifiers.

#include <string>

#include "platform/api.hpp"

namespace eggfall {

struct AdUnitIds {
    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

// `problem` says why an AdUnits.ini that is there could not be read.
AdUnitIds ad_unit_ids(Storage& storage, OsType os, std::string& problem);

}  // namespace eggfall
