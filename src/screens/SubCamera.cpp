#include "screens/SubCamera.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "state/GameState.h"

namespace screens {

void SubCamera::Start() {
    myCamera = GetComponent<engine::Camera>();
    Layout();
}

void SubCamera::Update() {
    if (float(engine::Screen::Width()) != originWidth || float(engine::Screen::Height()) != originHeight) Layout();
}

void SubCamera::Layout() {
    const float width = float(engine::Screen::Width());
    const float height = float(engine::Screen::Height());
    X = 1.0f - (0.5625f / (width / height)) * 0.43f;
    if (myCamera) myCamera->SetViewport({X, state::GameState::AnchorMax().y - 1.0f + 0.75f, 0.5f, 0.25f});
    originWidth = width;
    originHeight = height;
}

}  // namespace screens
