/*
 * Creates three square slots along the panel's bottom edge and files each slot's figure controller
 * in the game controller under the same index. A layout component on the panel then receives the
 * filled list.
 */
#include "scene/FigureSlotsBuilder.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "play/SlotLayout.h"
#include "scene/Layout.h"
#include "scene/UiKit.h"

#include <string>

namespace scene {

void FigureSlotsBuilder::Build(engine::Scene& scene, engine::Transform& panel, play::GameController& controller) {
    for (int i = 0; i < 3; ++i) {
        auto& slot = scene.CreateUIObject("figureControllers[" + std::to_string(i) + "]", &panel);
        // Anchored to the panel's bottom centre, so the rest position set below is an offset from
        // that point.
        UiKit::Rect(slot).SetAnchors({0.5f, 0.0f});
        UiKit::Rect(slot).SetSize({Layout::kSlotSide, Layout::kSlotSide});
        UiKit::Rect(slot).SetAnchoredPosition(Layout::SlotRestPosition(i));
        UiKit::Rect(slot).SetLocalScale(glm::vec3(Layout::kSlotRestScale));
        // An invisible image takes the presses over the whole slot.
        slot.AddComponent<engine::Image>().SetColor(glm::vec4(0.0f));
        auto& figure = slot.AddComponent<play::FigureController>();
        figure.verticalOffset = Layout::kVerticalOffset;
        controller.figureControllers[std::size_t(i)] = &figure;
    }
    auto& layout = panel.GetGameObject().AddComponent<play::SlotLayout>();
    layout.slots = controller.figureControllers;
    // The same function placed the slots above, so later layouts agree with the first one.
    layout.restPosition = &Layout::SlotRestPosition;
}

}  // namespace scene
