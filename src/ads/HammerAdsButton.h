#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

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
class TouchField;
}  // namespace rotation

namespace ads {

class AdsController;

// The hammer button: a press asks for the hammer advert (in the tutorial it gives the hammer at once); while
// a granted hammer is armed, the next press that reaches the cube on a filled cell of the front face erases
// that cell; a press that a button or popup over the cube takes does only what that button does. Turning is off
// while an armed hammer has a filled front cell to strike and back on the frame after it is used; with none
// the hammer waits and the cube turns. Without a pointer the first arrow shows the armed hammer's aim on a
// filled cell, whose mark grows, the arrows move it and Space or Enter strikes. After the tutorial an armed
// hammer can be put away (Escape, or the button again) and taken out again by the button, with no advert.
class HammerAdsButton : public engine::Component {
public:
    // Scene references.
    board::Block* block = nullptr;
    play::GameController* gameController = nullptr;
    rotation::Cube* cube = nullptr;
    AdsController* adsController = nullptr;
    // True while a granted hammer waits for its tap.
    bool canUse = false;
    // True while a granted hammer is put away: not armed, and not spent either.
    bool putAway = false;
    // The button on this object, taken before the first frame.
    engine::Button* myButton = nullptr;
    // The removal marks of the front face's cells, entry 4x + y; hidden whenever no hammer is armed.
    std::array<engine::GameObject*, 16> RemoveEffect{};
    // The field over the cube, which tells whether a press reached the cube.
    rotation::TouchField* touchField = nullptr;
    // The line that says what an armed hammer does, shown while one waits in play.
    engine::GameObject* armedLine = nullptr;
    // True while the keys belong to something else (a figure held by the keys, a focused button, a popup).
    std::function<bool()> keysTaken;

    void Start() override;
    // Keeps the button's availability, the marks and the swipe permissions, and takes the armed hammer's tap.
    void Update() override;
    // The button's press: puts an armed hammer away or takes a put-away one out; otherwise the hammer advert, or in
    // the tutorial the free hammer.
    void OnClick();
    // True while Escape belongs to the hammer: one is armed in play and nothing else has the keys, or Escape put it
    // away in this frame.
    bool BackKeyTaken() const;

    // Raised when the tutorial's free hammer is taken, for the tutorial to move on to its hammer step.
    engine::Signal<void()>& TutorialHammerTaken() { return tutorialHammerTaken; }
    // Raised in the first frame that sees a hammer armed (true) and in the first that sees it used (false).
    engine::Signal<void(bool armed)>& Armed() { return armed; }
    // Raised at once when what the round holds changes here: a cell struck, a hammer put away or taken out.
    engine::Signal<void()>& Changed() { return changed; }

private:
    // True while an armed hammer waits in play after the tutorial: then it has the button, Escape and its line.
    bool ArmedInPlay() const;
    // Shows the marks over the filled cells of the front face and turns the cube's turns off exactly while there is
    // one to strike; left alone while the cube turns or the game is over.
    void FollowFront();
    // Disarms the hammer without spending it.
    void PutAway();
    void NotifyChanged();
    // The armed hammer's tap at a screen point: erases the front face's cell there when it is filled.
    void Strike();
    // Erases the front face's cell at view cell `view` when it is filled, which uses the hammer up.
    void StrikeAt(glm::ivec2 view);
    // The keys' aim of an armed hammer: the arrows move it over the front face, Space or Enter strike.
    void AimByKeys();
    // Shows which mark the keys aim at, or none.
    void ShowAim(std::optional<glm::ivec2> view);

    engine::Signal<void()> tutorialHammerTaken;
    engine::Signal<void(bool)> armed;
    engine::Signal<void()> changed;
    bool wasArmed = false;
    // Whether the armed hammer has the cube's turns off, none until it first decided.
    std::optional<bool> turnsHeld;
    // The frame in which Escape put the hammer away, so that the same key does nothing else.
    std::optional<std::uint64_t> putAwayByKeyInFrame;
    // The view cell the keys aim the armed hammer at, and the mark grown to show it with its own scale.
    std::optional<glm::ivec2> keyAim;
    engine::GameObject* aimedMark = nullptr;
    glm::vec3 markScale{1.0f};
};

}  // namespace ads
