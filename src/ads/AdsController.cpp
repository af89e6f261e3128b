#include "ads/AdsController.h"

namespace ads {

void AdsController::ShowRewardedAds(int) {}

}  // namespace ads
