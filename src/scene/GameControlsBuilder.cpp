/*
 * Adds the pause button and the power-up buttons to the game panel, and returns pause for the
 * caller to wire.
 */
#include "scene/GameControlsBuilder.h"

#include "assets/Icons.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "scene/Layout.h"
#include "scene/PowerUpsBuilder.h"
#include "scene/UiKit.h"

namespace scene {

engine::Button& GameControlsBuilder::Build(engine::Scene& scene, const UiKit& kit, engine::Transform& game) {
    auto& pause = kit.IconButton("pauseButton", game, {90.0f, -230.0f}, 110.0f, UiKit::kCalm,
                                 assets::Icons::Pause(Layout::kIconPixels));
    // With the top left corner as anchor, {90, -230} means 90 units right and 230 down from it.
    UiKit::Rect(pause.GetGameObject()).SetAnchors({0.0f, 1.0f});
    PowerUpsBuilder::Build(scene, kit, game);
    return pause;
}

}  // namespace scene
