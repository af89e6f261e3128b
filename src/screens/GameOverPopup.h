#pragma once

#include "engine/Component.h"

namespace ads {
class AdsController;
}
namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace screens {

// The popup at game over: continue (through a rewarded advert), retry and home. It wires the continue and
// retry buttons' own listeners; what retry and home do beyond that is bound in the scene.
class GameOverPopup : public engine::Component {
public:
    // The popup's panel; the play loop shows it 3 s after the game ended.
    engine::GameObject* popupPanel = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Button* retryButton = nullptr;
    ads::AdsController* adsController = nullptr;

    void Start() override;
};

}  // namespace screens
