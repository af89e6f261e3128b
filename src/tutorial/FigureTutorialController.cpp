#include "tutorial/FigureTutorialController.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

#include <algorithm>
#include <limits>

namespace tutorial {

namespace {

// The held figure's base scale on a 9:16 screen or any wider one, as for the slot figures.
constexpr float kLiftBase = 715.0f / 760.0f;
constexpr float kReferenceAspect = 0.5625f;

}  // namespace

void FigureTutorialController::Awake() {
    rectTransform = static_cast<engine::RectTransform*>(&GetTransform());
    cachedScale = rectTransform->LocalScale();
    ChangeScreen();
}

void FigureTutorialController::Update() {
    if (tutorialFinger) {
        GetTransform().SetPosition(tutorialFinger->Position());
        KeepOnScreen();
    }
    ChangeScreen();
}

void FigureTutorialController::KeepOnScreen() {
    engine::Transform& transform = GetTransform();
    const float scale = transform.LocalScale().x;
    if (scale <= 0.0f) return;
    // The reach to either side at the lift scale, the largest the hand's loop gives the figure: the scale tweens
    // run after this step, so the figure's present size may already be stale when it is drawn.
    const float centre = transform.Position().x;
    const float grow = 2.0f * blockScale.x / scale;
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const auto* brick = dynamic_cast<const engine::RectTransform*>(transform.GetChild(i));
        if (!brick || !brick->GetGameObject().ActiveSelf()) continue;
        for (const glm::vec3& corner : brick->GetWorldCorners()) {
            low = std::min(low, centre + (corner.x - centre) * grow);
            high = std::max(high, centre + (corner.x - centre) * grow);
        }
    }
    if (low > high) return;
    // A few pixels clear of the edge, for the small moves the hand makes after this step.
    constexpr float margin = 6.0f;
    const float width = float(engine::Screen::Width());
    const float shift = high - low > width - 2.0f * margin ? 0.5f * (width - low - high)
                        : low < margin                     ? margin - low
                                                           : std::min(0.0f, width - margin - high);
    transform.SetPosition(transform.Position() + glm::vec3(shift, 0.0f, 0.0f));
}

void FigureTutorialController::ChangeScreen() {
    const float aspect = float(engine::Screen::Width()) / float(engine::Screen::Height());
    blockScale = glm::vec3(kLiftBase * std::min(1.0f, aspect / kReferenceAspect));
}

}  // namespace tutorial
