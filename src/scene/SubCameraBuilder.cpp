/*
 * Sets up the rear view of the cube: a second camera, the component that lays it out and a
 * caption. The caption hangs under the game's interface rather than under the camera's object, so
 * each is hidden on its own and the layout component is given the caption's rectangle.
 */
#include "scene/SubCameraBuilder.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "scene/Layout.h"
#include "scene/UiKit.h"
#include "screens/SubCamera.h"

namespace scene {

engine::Camera& SubCameraBuilder::Build(engine::Scene& scene, const UiKit& kit, engine::Transform& gameUI) {
    auto& object = scene.CreateObject("subCamera");
    const glm::vec3 centre = Layout::CubeCentre();
    object.GetTransform().SetPosition(centre + glm::vec3(0.0f, 110.0f, 1750.0f));
    // The half turn faces the camera back at the cube. With no pitch, the lift of 110 over a
    // distance of 1750 puts the cube's centre about 3.6 degrees below the middle of the view.
    object.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetFieldOfView(30.0f);
    camera.SetDepth(1.0f);
    // What is already drawn stays visible behind the cube.
    camera.SetClearColor(false);
    auto& layout = object.AddComponent<screens::SubCamera>();
    engine::Text& caption = kit.Label("subCameraCaption", gameUI, "BACK", {0.0f, 0.0f}, 26, 0.75f);
    caption.SetBold(true);
    layout.caption = &UiKit::Rect(caption.GetGameObject());
    // The caption comes and goes with the view it names.
    caption.GetGameObject().SetActive(false);
    object.SetActive(false);
    return camera;
}

}  // namespace scene
