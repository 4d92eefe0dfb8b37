#pragma once
// What the game has asked the ads extension to show and not yet seen shown. The extension
// answers late, or for an ad nobody asked for; such a callback must not act where the player
// has gone since.

namespace eggfall {

// The ads controller owns one for the whole run and offers it as a service of the game.
struct AdRequests {
    // The win screen's next button asked for an interstitial on its way to the map page.
    bool interstitial = false;
};

}  // namespace eggfall
