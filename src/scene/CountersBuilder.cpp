/*
 * Lays out the row of three figures at the top of the play screen, each a dim caption over a large
 * bold number in the theme's text colour. One loop builds the columns from a small table, and the
 * counter component added last decides what a column shows.
 */
#include "scene/CountersBuilder.h"

#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scene/UiKit.h"
#include "screens/ScoreCounter.h"
#include "screens/SideCounter.h"
#include "screens/TopScoreCounter.h"

#include <string>

namespace scene {

void CountersBuilder::Build(engine::Scene& scene, engine::Transform& ui, const board::ThemePreset& theme) {
    struct Counter {
        const char* name;
        const char* caption;
        float x;
    };
    for (const Counter& c : {Counter{"topScoreCounter", "BEST", -293.0f}, Counter{"sideCounter", "FACES", 0.0f},
                             Counter{"scoreCounter", "SCORE", 293.0f}}) {
        auto& caption = scene.CreateUIObject(std::string(c.name) + "Caption", &ui);
        // The caption is centred 62 units above its number, at 907 against 845.
        UiKit::Rect(caption).SetAnchoredPosition({c.x, 845.0f + 62.0f});
        UiKit::Rect(caption).SetSize({300.0f, 50.0f});
        auto& captionText = caption.AddComponent<engine::Text>();
        captionText.SetString(c.caption);
        captionText.SetFontSize(34);
        // Takes the theme's colour but sets its own opacity of 0.6, whereas the number keeps the
        // theme's.
        captionText.SetColor(glm::vec4(theme.text.x, theme.text.y, theme.text.z, 0.6f));
        auto& counter = scene.CreateUIObject(c.name, &ui);
        UiKit::Rect(counter).SetAnchoredPosition({c.x, 845.0f});
        UiKit::Rect(counter).SetSize({300.0f, 90.0f});
        auto& number = counter.AddComponent<engine::Text>();
        number.SetFontSize(72);
        number.SetBold(true);
        number.SetColor(theme.text);
        // The column's side picks its component: -293 gets the best score, 0 the faces and 293 the
        // score. Moving a column across the centre would therefore also change what it counts.
        if (c.x < 0)
            counter.AddComponent<screens::TopScoreCounter>();
        else if (c.x > 0)
            counter.AddComponent<screens::ScoreCounter>();
        else
            counter.AddComponent<screens::SideCounter>();
    }
}

}  // namespace scene
