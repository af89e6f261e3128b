/*
 * Pure arithmetic on the pair of taken count and cooldown seconds; each operation returns a new
 * value and leaves its argument alone.
 */
#include "ads/PowerUpRule.h"

#include <algorithm>

namespace ads {

bool PowerUpRule::Usable(Held held) const { return held.acquired < most && held.cooldownLeft == 0; }

// The limit is not checked here: with a limit of 2, one taken becomes two and Usable turns false.
PowerUpRule::Held PowerUpRule::Granted(Held held) const { return {held.acquired + 1, cooldown}; }

PowerUpRule::Held PowerUpRule::Given(Held held) { return {held.acquired + 1, held.cooldownLeft}; }

PowerUpRule::Held PowerUpRule::Tick(Held held) { return {held.acquired, std::max(held.cooldownLeft - 1, 0)}; }

PowerUpRule::Held PowerUpRule::Rested(Held held) { return {held.acquired, 0}; }

PowerUpRule::Held PowerUpRule::Reset() { return {}; }

std::string PowerUpRule::Left(Held held) const {
    return std::to_string(most - held.acquired) + "/" + std::to_string(most);
}

}  // namespace ads
