#pragma once

#include "engine/Component.h"

#include <array>

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace screens {

// What the game-over screen shows around the popup: a "No more moves" banner while the cube spins before the
// popup, a mark on the popup when the game set a new best score, the rotation buttons put away while the
// popup is up (they would stick out beside it), and the card closed up over the continue button's place
// while that button is hidden.
class GameOverBanner : public engine::Component {
public:
    // How long the banner stays after the game ended; the popup follows 3 s after the end.
    static constexpr float kBannerTime = 2.9f;
    // Its fade in and out.
    static constexpr float kFade = 0.25f;

    // Scene references: the banner, the new-best mark on the popup, the popup's panel and the rotation buttons.
    engine::Text* banner = nullptr;
    engine::GameObject* newBest = nullptr;
    engine::GameObject* popupPanel = nullptr;
    std::array<engine::GameObject*, 2> rotationButtons{};
    // The popup's card, its continue button and the buttons under it (scene references).
    engine::RectTransform* card = nullptr;
    engine::GameObject* continueButton = nullptr;
    std::array<engine::RectTransform*, 2> lowerButtons{};
    // How far the buttons under the continue button rise into its place when it is hidden.
    float continueGap = 0.0f;

    // The game has just ended: the banner goes up.
    void GameEnded();

    void Start() override;
    void Update() override;

private:
    // Puts the rotation buttons away while the popup shows, and back as they were once it is gone.
    void KeepButtonsBehind(bool popupShown);
    // Shortens the card from below by `continueGap` and raises the lower buttons by as much while the continue
    // button is hidden, keeping the top of the card and everything above the button where it was.
    void CloseContinueGap();

    float bannerLeft = 0.0f;
    // The best score before the game in progress began.
    int bestBefore = 0;
    bool buttonsPutAway = false;
    bool gapClosed = false;
    std::array<bool, 2> buttonsWereShown{};
};

}  // namespace screens
