/*
 * Fits a rectangle's width to the screen's aspect ratio, working from the width recorded in Start
 * so that repeated layouts do not add up.
 */
#include "screens/StretchX.h"

#include "engine/RectTransform.h"
#include "engine/Screen.h"

#include <glm/vec2.hpp>

#include <algorithm>

namespace screens {

void StretchX::Start() {
    rect = &dynamic_cast<engine::RectTransform&>(GetTransform());
    startX = rect->Size().x;
    Layout();
}

void StretchX::Update() {
    if (float(engine::Screen::Width()) != originWidth || float(engine::Screen::Height()) != originHeight) Layout();
}

void StretchX::Layout() {
    const float width = float(engine::Screen::Width());
    const float height = float(engine::Screen::Height());
    // A width of 400 becomes 320 at 1080 x 2400 (0.45 / 0.5625 = 0.8).
    const float fitted = startX * ((width / height) / 0.5625f);
    rect->SetSize({std::min(fitted, startX), rect->Size().y});
    originWidth = width;
    originHeight = height;
}

}  // namespace screens
