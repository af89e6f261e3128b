#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace board {
class Block;
}
namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace play {
class GameController;
}
namespace rotation {
class Cube;
}

namespace ads {

class AdsController;

// The hammer button: a press asks for the hammer advert (in the tutorial it gives the hammer at once); while
// a granted hammer is armed, the next press on a filled cell of the front face erases that cell. Swiping is
// off while a hammer is armed and back on the frame after it is used. Without a pointer the first arrow shows
// the armed hammer's aim on a filled cell, whose mark grows, the arrows move it and Space or Enter strikes.
class HammerAdsButton : public engine::Component {
public:
    // Scene references.
    board::Block* block = nullptr;
    play::GameController* gameController = nullptr;
    rotation::Cube* cube = nullptr;
    AdsController* adsController = nullptr;
    // True while a granted hammer waits for its tap.
    bool canUse = false;
    // The button on this object, taken before the first frame.
    engine::Button* myButton = nullptr;
    // The removal marks of the front face's cells, entry 4x + y; hidden whenever no hammer is armed.
    std::array<engine::GameObject*, 16> RemoveEffect{};
    // True while the keys belong to something else (a figure held by the keys, a focused button, a popup).
    std::function<bool()> keysTaken;

    void Start() override;
    // Keeps the button's availability, the marks and the swipe permissions, and takes the armed hammer's tap.
    void Update() override;
    // The button's press: the hammer advert, or in the tutorial the free hammer.
    void OnClick();

    // Raised when the tutorial's free hammer is taken, for the tutorial to move on to its hammer step.
    void AddTutorialHammerListener(std::function<void()> listener) { tutorialHammer.push_back(std::move(listener)); }
    // Raised in the first frame that sees a hammer armed (true) and in the first that sees it used (false).
    void AddArmedListener(std::function<void(bool armed)> listener) { armedListeners.push_back(std::move(listener)); }

private:
    // The armed hammer's tap at a screen point: erases the front face's cell there when it is filled.
    void Strike();
    // Erases the front face's cell at view cell `view` when it is filled, which uses the hammer up.
    void StrikeAt(glm::ivec2 view);
    // The keys' aim of an armed hammer: the arrows move it over the front face, Space or Enter strike.
    void AimByKeys();
    // Shows which mark the keys aim at, or none.
    void ShowAim(std::optional<glm::ivec2> view);

    std::vector<std::function<void()>> tutorialHammer;
    std::vector<std::function<void(bool)>> armedListeners;
    bool wasArmed = false;
    // The view cell the keys aim the armed hammer at, and the mark grown to show it with its own scale.
    std::optional<glm::ivec2> keyAim;
    engine::GameObject* aimedMark = nullptr;
    glm::vec3 markScale{1.0f};
};

}  // namespace ads
