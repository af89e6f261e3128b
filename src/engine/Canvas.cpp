/*
 * Fits a canvas's root rectangle to the screen, taking the scale from the height alone, so the
 * width in units varies with the aspect.
 */
#include "engine/Canvas.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

#include <stdexcept>

namespace engine {

float Canvas::Scale() const { return float(Screen::Height()) / kReferenceSize.y; }

void Canvas::Layout() {
    // A minimised window has no size; the last layout stays until it has one again.
    if (Screen::Width() <= 0 || Screen::Height() <= 0) return;
    auto* root = dynamic_cast<RectTransform*>(&GetTransform());
    if (!root)
        throw std::logic_error("Canvas on '" + GetGameObject().Name() +
                               "' needs an interface object; create it with Scene::CreateUIObject");
    const float scale = Scale();
    const glm::vec2 screen{float(Screen::Width()), float(Screen::Height())};
    root->SetPivot(glm::vec2(0.5f));
    // On a 1080 x 2400 screen the scale is 1.25 and the root 864 x 1920 units; the local scale
    // below turns that back into pixels.
    root->SetSize(screen / scale);
    root->SetLocalScale({scale, scale, 1.0f});
    root->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    root->SetLocalPosition({screen * 0.5f, 0.0f});
}

}  // namespace engine
