/*
 * Compares the screen size with the last one fitted on every update and starts a field-of-view
 * tween when they differ. Independently of that, it moves the camera around its resting place
 * while the static shake value lasts. Other code starts a shake by setting the static fields.
 */
#include "screens/MainCamera.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "state/GameState.h"

#include <algorithm>

namespace screens {

namespace {

// The layout's own aspect (9:16) and the field of view it was made for.
constexpr float kDesignAspect = 0.5625f;
constexpr float kDesignFieldOfView = 63.0f;

}  // namespace

void MainCamera::Start() {
    myCamera = GetComponent<engine::Camera>();
    originWidth = float(engine::Screen::Width());
    originHeight = float(engine::Screen::Height());
    originalPos = {-540.0f, 960.0f, -715.0f};
}

void MainCamera::Update() {
    if (float(engine::Screen::Width()) != originWidth || float(engine::Screen::Height()) != originHeight) ChangeScreen();

    if (shake > 0.0f) {
        // Each offset starts from the resting place, not from the last position, so the shake
        // cannot drift.
        GetTransform().SetLocalPosition(originalPos + engine::Random::InsideUnitSphere() * shakeAmount);
        // The value falls by 10 per second by default, so a shake of 1 lasts about 0.1 s.
        shake -= engine::Time::DeltaTime() * decreaseFactor;
    } else if (returnPos) {
        returnPos = false;
        shake = 0.0f;
        GetTransform().SetLocalPosition(originalPos);
    }
}

void MainCamera::ChangeScreen() {
    if (!canChange && state::GameState::EndGame()) return;

    const float width = float(engine::Screen::Width());
    const float height = float(engine::Screen::Height());
    const float aspect = width / height;
    // At 9:16 this gives 22 + 41 = 63. A taller screen of aspect 0.45 gives 22 + 1.25 * 41 =
    // 73.25; a wider one of 0.75 gives 52.75, which the next line raises to 63.
    fieldOfView = 22.0f + (kDesignAspect / aspect) * 41.0f;
    if (myCamera) engine::DoFieldOfView(*myCamera, std::max(fieldOfView, kDesignFieldOfView), 1.0f);

    canChange = false;
    Invoke("CanChange", 1.0f, [this] { CanChange(); });
    originWidth = width;
    originHeight = height;
}

void MainCamera::CanChange() { canChange = true; }

}  // namespace screens
