/*
 * Swings a hammer icon with a looping two-step rotation of the rectangle that is looked up on
 * waking.
 */
#include "ads/HammerImage.h"

#include "engine/RectTransform.h"
#include "engine/TweenShortcuts.h"
#include "engine/Tweens.h"

namespace ads {

namespace {

constexpr float kSwingDegrees = 40.0f;
constexpr float kSwingOutSeconds = 0.6f;
constexpr float kSwingBackSeconds = 0.8f;

}  // namespace

// Null when the object's transform is no RectTransform; StartHammer then does nothing.
void HammerImage::Awake() { rect = dynamic_cast<engine::RectTransform*>(&GetGameObject().GetTransform()); }

void HammerImage::Start() {
    if (swingsFromStart) StartHammer();
}

void HammerImage::StartHammer() {
    if (!rect) return;
    // A second start replaces the swing rather than running two against each other.
    myseq.Kill();
    // A swing stopped midway leaves its tilt, so zeroing it lets the first loop start at 0
    // degrees, where the second step ends.
    rect->SetEulerAngles({0.0f, 0.0f, 0.0f});
    myseq = engine::Tweens::NewSequence();
    myseq.Append(engine::DoRotateEuler(*rect, {0.0f, 0.0f, kSwingDegrees}, kSwingOutSeconds))
        .Append(engine::DoRotateEuler(*rect, {0.0f, 0.0f, 0.0f}, kSwingBackSeconds))
        .SetLoops(-1);
}

void HammerImage::StopHammer() { myseq.Kill(); }

}  // namespace ads
