/*
 * Each frame the seconds left decide both the shade's visibility and the label's text; an unset
 * `secondsLeft` counts as 0.
 */
#include "ads/CooldownShade.h"

#include "engine/GameObject.h"
#include "engine/Text.h"

#include <string>

namespace ads {

void CooldownShade::Update() {
    const int seconds = secondsLeft ? secondsLeft() : 0;
    if (shade && shade->ActiveSelf() != (seconds > 0)) shade->SetActive(seconds > 0);
    if (label && seconds > 0) label->SetString(std::to_string(seconds) + "s");
}

}  // namespace ads
