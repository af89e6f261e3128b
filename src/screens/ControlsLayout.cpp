#include "screens/ControlsLayout.h"

#include "ads/ResetAdsButton.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "play/GameController.h"
#include "screens/SubCamera.h"

#include <algorithm>

namespace screens {
namespace {

// The canvas's width in its own units: it is 1920 units tall at every screen size.
float CanvasWidth() {
    return float(engine::Screen::Width()) * screens::SubCamera::kCanvasHeight / float(engine::Screen::Height());
}

// The turn buttons stand this far out from the drop area's edge (centre to edge).
constexpr float kTurnOffset = 65.0f;

void SizeTurnButton(engine::GameObject* button, float side) {
    if (!button) return;
    auto& rect = static_cast<engine::RectTransform&>(button->GetTransform());
    rect.SetSize({side, side});
    if (auto* face = button->GetComponent<engine::Image>()) face->SetCornerRadius(side / 2.0f);
    if (rect.ChildCount() > 0)
        static_cast<engine::RectTransform*>(rect.GetChild(0))->SetSize({side * 0.72f, side * 0.72f});
}

}  // namespace

float ControlsLayout::TurnSide() {
    if (engine::Screen::Width() <= 0 || engine::Screen::Height() <= 0) return kTurnSide;
    // At rest the button's outer edge keeps off the window's edge; pulsing, its inner edge keeps off the cube.
    const float room = CanvasWidth() / 2.0f - kTurnEdgeGap - kTurnOffset - play::GameController::FieldSide() / 2.0f;
    const float pulsed = 2.0f * (kTurnOffset - kTurnPulseGap) / kTurnPulse;
    return std::min({kTurnSide, pulsed, 2.0f * room});
}

float ControlsLayout::HammerX() {
    if (engine::Screen::Width() <= 0 || engine::Screen::Height() <= 0) return kHammerX;
    const float width = CanvasWidth();
    // The small cube stands in the middle of the back view's strip.
    const glm::vec2 strip = screens::SubCamera::Strip();
    const float viewCentre = (strip.x + strip.y / 2.0f) * width - width / 2.0f;
    const float backLeft = viewCentre - kBackViewHalfWidth;
    // The refresh button's right edge ends a gap short of the small cube.
    const float pairRight = ads::ResetAdsButton::kGap + kPowerUpSide;
    return std::min(kHammerX, backLeft - kBackViewGap - pairRight);
}

void ControlsLayout::Start() {
    size.Take();
    Apply();
}

void ControlsLayout::Update() {
    if (size.Changed()) Apply();
}

void ControlsLayout::Apply() {
    const float side = TurnSide();
    SizeTurnButton(leftTurn, side);
    SizeTurnButton(rightTurn, side);
    if (hammer) {
        const glm::vec3 at = hammer->LocalPosition();
        hammer->SetLocalPosition({HammerX(), at.y, at.z});
    }
    if (refresh) refresh->ChangeScreen();
}

}  // namespace screens
