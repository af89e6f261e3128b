/*
 * Keeps a text label in step with a power-up: Start writes the count once, then each change event
 * rewrites it through Show.
 */
#include "ads/PowerUpCounter.h"

#include "ads/PowerUp.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace ads {

void PowerUpCounter::Awake() { label = GetComponent<engine::Text>(); }

void PowerUpCounter::Start() {
    if (!powerUp) return;
    Listen(powerUp->Changed(), [this] { Show(); });
    Show();
}

void PowerUpCounter::Show() {
    if (label && powerUp) label->SetString(powerUp->Left());
}

}  // namespace ads
