#include "audio/UIEffectManager.h"

#include "engine/Easing.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Sequence.h"
#include "engine/TweenShortcuts.h"
#include "engine/Tweens.h"

#include <string>

namespace audio {
namespace {

constexpr float kStep = 0.1f;
constexpr float kDip = 18.0f;
constexpr float kBounce = 12.0f;
constexpr float kGlowOn = 100.0f;
constexpr float kOutlineGlowOff = 1.0f;

// A tween of the rectangle's local y alone, so that a layout of x during the press is left alone.
engine::Tween LocalY(engine::RectTransform& rect, float y) {
    return engine::Tweens::Float([&rect] { return rect.LocalPosition().y; },
                                 [&rect](float value) {
                                     glm::vec3 position = rect.LocalPosition();
                                     position.y = value;
                                     rect.SetLocalPosition(position);
                                 },
                                 y, kStep, &rect)
        .SetEase(engine::Ease::InQuad);
}

// Sets a material value when the sequence reaches it. A zero-length tween rather than a callback, so that
// destroying the button kills it together with the moves and nothing touches a gone image.
engine::Tween SetGlow(engine::Image& image, const std::string& name, float value) {
    return engine::Tweens::Float([&image, name] { return image.Material().GetFloat(name); },
                                 [&image, name](float v) { image.Material().SetFloat(name, v); }, value, 0.0f, &image);
}

}  // namespace

void UIEffectManager::PointerClickButton(engine::RectTransform& rect) {
    engine::Tweens::NewSequence()
        .Append(engine::DoScale(rect, glm::vec3(0.8f), kStep))
        .Append(engine::DoScale(rect, glm::vec3(1.1f), kStep))
        .Append(engine::DoScale(rect, glm::vec3(1.0f), kStep));
}

void UIEffectManager::PointerClickRotationBtn(engine::RectTransform& rect) {
    // The rest place is read at the click; setting the local y moves the anchored y by the same amount.
    const float base = rect.LocalPosition().y;
    engine::Image* image = rect.GetComponent<engine::Image>();
    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(LocalY(rect, base - kDip));
    if (image) sequence.Append(SetGlow(*image, "_Glow", kGlowOn)).Append(SetGlow(*image, "_InnerOutlineGlow", kGlowOn));
    sequence.Append(LocalY(rect, base + kBounce)).Append(LocalY(rect, base));
    if (image)
        sequence.Append(SetGlow(*image, "_InnerOutlineGlow", kOutlineGlowOff)).Append(SetGlow(*image, "_Glow", 0.0f));
}

}  // namespace audio
