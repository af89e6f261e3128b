#include "scene/FloatingTextBuilder.h"

#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scene/Layout.h"
#include "scene/UiKit.h"
#include "screens/ScoreText.h"

namespace scene {

screens::ScoreText& FloatingTextBuilder::Build(engine::Scene& scene, engine::Transform& ui,
                                               const board::ThemePreset& theme, const std::string& name) {
    auto& object = scene.CreateUIObject(name, &ui);
    UiKit::Rect(object).SetSize({300.0f, 90.0f});
    auto& text = object.AddComponent<engine::Text>();
    text.SetBold(true);
    text.SetColor(theme.text);
    // A dark outline keeps the points readable over the brightest tiles.
    text.SetOutline(glm::vec4(glm::vec3(theme.background) * 0.5f, 0.95f), 3.0f);
    auto& floating = object.AddComponent<screens::ScoreText>();
    // The face bonus pops up over the cube, away from the counters and the back view, and sinks from there; the
    // figure score fades out before it reaches the back view on its way to the score.
    floating.faceBonusStart = Layout::kDropAreaCentre - Layout::kReference / 2.0f;
    floating.fadeNear = 480.0f;
    floating.fadeOver = 200.0f;
    floating.InitScore();
    return floating;
}

}  // namespace scene
