/*
 * Places prefab images on the board's drop area and remembers each, so that they can later be
 * destroyed together.
 */
#include "tutorial/TutorialHammer.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace tutorial {

void TutorialHammer::Show(engine::RectTransform& field, const std::array<glm::vec2, 4>& points) {
    if (!image) return;
    const auto corners = field.GetWorldCorners();
    const glm::vec3 p0 = corners[0], p2 = corners[2];
    // The area is four cells wide and high: at a width of 400, x 1.65 lies 165 right of corner 0.
    const float w = (p2.x - p0.x) / 4.0f, h = (p2.y - p0.y) / 4.0f;
    for (const glm::vec2 point : points) {
        engine::GameObject& object = GetScene().Instantiate(image, &field);
        object.GetTransform().SetPosition(p0 + glm::vec3(w * point.x, h * point.y, 0.0f));
        hammerList.push_back(&object);
    }
}

void TutorialHammer::Remove() {
    for (auto* hammer : hammerList) GetScene().Destroy(*hammer);
    hammerList.clear();
}

}  // namespace tutorial
