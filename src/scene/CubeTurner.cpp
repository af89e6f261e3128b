#include "scene/CubeTurner.h"

#include "engine/AudioSource.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"

namespace scene {

void CubeTurner::Setup(engine::Transform& cubeTransform, engine::AudioSource& audio,
                       std::shared_ptr<const engine::AudioClip> clip) {
    cube = &cubeTransform;
    restRotation = cubeTransform.LocalRotation();
    source = &audio;
    chime = std::move(clip);
}

void CubeTurner::Turn() {
    ++turns;
    source->PlayOneShot(chime, 0.8f);
    // The target is a whole number of quarters from the rest pose, so quick clicks never leave it askew.
    tween.Kill();
    glm::quat target = engine::EulerToQuat(glm::vec3(0.0f, -90.0f * float(turns), 0.0f)) * restRotation;
    tween = engine::DoLocalRotate(*cube, target, kTurnSeconds).SetEase(engine::Ease::OutBounce);
}

}  // namespace scene
