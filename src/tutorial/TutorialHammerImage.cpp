/*
 * Builds an endless swing in two steps, 0.6 s out to 40 degrees and 0.8 s back to 0.
 */
#include "tutorial/TutorialHammerImage.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TweenShortcuts.h"
#include "engine/Tweens.h"

namespace tutorial {

namespace {

constexpr float kSwingDegrees = 40.0f;
constexpr float kSwingOutSeconds = 0.6f;
constexpr float kSwingBackSeconds = 0.8f;

}  // namespace

void TutorialHammerImage::Start() {
    rect = static_cast<engine::RectTransform*>(&GetTransform());
    // Each later loop begins at angle 0, so setting it here makes the first swing match them.
    rect->SetEulerAngles({0.0f, 0.0f, 0.0f});
    myseq = engine::Tweens::NewSequence();
    myseq.Append(engine::DoRotateEuler(*rect, {0.0f, 0.0f, kSwingDegrees}, kSwingOutSeconds))
        .Append(engine::DoRotateEuler(*rect, {0.0f, 0.0f, 0.0f}, kSwingBackSeconds))
        .SetLoops(-1);
}

}  // namespace tutorial
