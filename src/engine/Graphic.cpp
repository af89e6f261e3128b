/*
 * Gives a graphic its object's transform as a RectTransform, by a checked cast on every call.
 */
#include "engine/Graphic.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

#include <stdexcept>

namespace engine {

RectTransform& Graphic::Rect() const {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    // The cast yields null for a plain Transform.
    if (!rect)
        throw std::logic_error("Graphic on '" + GetGameObject().Name() +
                               "' needs an interface object; create it with Scene::CreateUIObject");
    return *rect;
}

}  // namespace engine
