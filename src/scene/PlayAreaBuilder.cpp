#include "scene/PlayAreaBuilder.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "rotation/TouchField.h"
#include "scene/Layout.h"
#include "scene/UiKit.h"

namespace scene {

PlayAreaBuilder::Area PlayAreaBuilder::Build(engine::Scene& scene, engine::Transform& canvas, engine::Transform& ui) {
    // The drop area: its centre is fixed in the reference layout, its side follows the screen's aspect.
    auto& field = scene.CreateUIObject("fieldTransform", &ui);
    UiKit::Rect(field).SetAnchors(Layout::kDropAreaCentre / Layout::kReference);
    UiKit::Rect(field).SetSize({Layout::kDropAreaSide, Layout::kDropAreaSide});
    auto& score = scene.CreateUIObject("trfScore", &field.GetTransform());
    UiKit::Rect(score).SetSize({0.0f, 0.0f});

    // The touch field lies over the cube, under the slots' and the buttons' presses: made before them, so that
    // where it reaches down over a slot (on screens wider than 9:16) the slot takes the press.
    auto& touch = scene.CreateUIObject("touchField", &ui);
    UiKit::Rect(touch).SetAnchors(Layout::kDropAreaCentre / Layout::kReference);
    touch.AddComponent<engine::Image>().SetColor(glm::vec4(0.0f));
    auto& touchField = touch.AddComponent<rotation::TouchField>();

    // The slots hang from a panel whose top lies 1000 units above its bottom edge, where they are anchored.
    auto& panel = scene.CreateUIObject("figurePanel", &ui);
    UiKit::Rect(panel).SetAnchors({0.5f, 0.0f});
    UiKit::Rect(panel).SetPivot({0.5f, 1.0f});
    UiKit::Rect(panel).SetSize({Layout::kReference.x, 1000.0f});
    UiKit::Rect(panel).SetAnchoredPosition({0.0f, 1000.0f});

    auto& pool = scene.CreateUIObject("brickPoolParent", &canvas);
    pool.SetActive(false);
    return {.field = UiKit::Rect(field),
            .score = score.GetTransform(),
            .figurePanel = panel.GetTransform(),
            .touchRect = UiKit::Rect(touch),
            .touchField = touchField,
            .brickPool = pool.GetTransform()};
}

}  // namespace scene
