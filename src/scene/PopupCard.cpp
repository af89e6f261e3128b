/*
 * Pairs the card that UiKit::Popup returns with the card's parent as the popup's layer, so the
 * card must stay directly under it.
 */
#include "scene/PopupCard.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "scene/UiKit.h"

namespace scene {

PopupCard PopupCard::Make(const UiKit& kit, const std::string& name, engine::Transform& canvas, glm::vec2 cardSize) {
    engine::Transform& card = kit.Popup(name, canvas, cardSize).GetTransform();
    return {card.Parent()->GetGameObject(), card};
}

}  // namespace scene
