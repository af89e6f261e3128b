#pragma once

#include "engine/Component.h"

namespace ads {

// Rewarded adverts, interstitials and the banner. The local advert network comes with advertising; until
// then no advert is shown and no reward is granted.
class AdsController : public engine::Component {
public:
    // Shows the rewarded advert of `kind` (1: the continue).
    void ShowRewardedAds(int kind);
};

}  // namespace ads
