#include "scene/NoticeBuilder.h"

#include "board/Block.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scene/GameScene.h"
#include "scene/UiKit.h"

#include <algorithm>
#include <stdexcept>

namespace scene {

engine::Text& NoticeBuilder::Build(engine::Scene& scene, const GameScene& game, const std::string& words) {
    engine::GameObject* canvas = scene.Find("canvas");
    if (!canvas)
        throw std::logic_error("The notice goes over the game scene's canvas: build the game scene in this scene");
    engine::Text& text =
        UiKit(scene, game.Board().theme, nullptr).Label("notice", canvas->GetTransform(), words, {}, 34);
    auto& rect = UiKit::Rect(text.GetGameObject());
    // Below everything the screens place, where neither the home buttons nor the figure slots reach.
    rect.SetAnchors({0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 24.0f});
    // One line of 51 units for each line of the words.
    const auto lines = float(1 + std::count(words.begin(), words.end(), '\n'));
    rect.SetSize({1040.0f, 51.0f * lines});
    return text;
}

}  // namespace scene
