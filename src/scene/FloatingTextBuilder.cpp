#include "scene/FloatingTextBuilder.h"

#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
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
    auto& floating = object.AddComponent<screens::ScoreText>();
    floating.InitScore();
    return floating;
}

}  // namespace scene
