#pragma once

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scene {

class UiKit;

// A popup as its builder holds it: the dimmed layer that shows and hides it, and the card its contents stand on.
struct PopupCard {
    // Makes the hidden popup `name` over `canvas` with a card of `cardSize`, as UiKit::Popup draws it.
    static PopupCard Make(const UiKit& kit, const std::string& name, engine::Transform& canvas, glm::vec2 cardSize);

    engine::GameObject& popup;
    engine::Transform& card;
};

}  // namespace scene
