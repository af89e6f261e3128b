#include "screens/MainCamera.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace screens {

void MainCamera::Update() {
    if (shake > 0.0f) {
        GetTransform().SetLocalPosition(originalPos + engine::Random::InsideUnitSphere() * shakeAmount);
        shake -= engine::Time::DeltaTime() * decreaseFactor;
    } else if (returnPos) {
        returnPos = false;
        shake = 0.0f;
        GetTransform().SetLocalPosition(originalPos);
    }
}

}  // namespace screens
