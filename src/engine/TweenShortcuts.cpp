/*
 * Builds tweens of component properties from a getter and a setter lambda, which Tweens wraps and
 * registers with the engine's manager. The getter runs when the tween starts, so the start value
 * is the one the property has then. The lambdas hold plain references, so the component must live
 * until the tween has ended or been killed by its target address.
 */
#include "engine/TweenShortcuts.h"

#include "engine/Camera.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

#include <cmath>

namespace engine {
namespace {
// The address the engine kills tweens by when the component's object is destroyed.
const void* TargetOf(const Component& component) {
    // Taking a Component reference gives the address of the Component base, whatever the derived
    // class. KillTarget compares raw addresses, so its caller must pass that same pointer.
    return &component;
}

// `angle` moved by whole turns to lie within half a turn of `reference`.
float NearestTurn(float angle, float reference) {
    // The remainder lies in [-180, 180]. For angle 350 and reference 10, the remainder of 340 is
    // -20, so the result is -10.
    return reference + std::remainder(angle - reference, 360.0f);
}
}  // namespace

Tween DoMove(Transform& transform, glm::vec3 world, float duration) {
    return Tweens::Vector3([&transform] { return transform.Position(); },
                           [&transform](glm::vec3 v) { transform.SetPosition(v); }, world, duration,
                           TargetOf(transform));
}

Tween DoLocalMove(Transform& transform, glm::vec3 local, float duration) {
    return Tweens::Vector3([&transform] { return transform.LocalPosition(); },
                           [&transform](glm::vec3 v) { transform.SetLocalPosition(v); }, local, duration,
                           TargetOf(transform));
}

Tween DoMoveY(Transform& transform, float worldY, float duration) {
    return Tweens::Float([&transform] { return transform.Position().y; },
                         [&transform](float y) {
                             // The position is read afresh at each step, so another tween can move
                             // x and z meanwhile.
                             glm::vec3 position = transform.Position();
                             position.y = y;
                             transform.SetPosition(position);
                         },
                         worldY, duration, TargetOf(transform));
}

Tween DoScale(Transform& transform, glm::vec3 scale, float duration) {
    return Tweens::Vector3([&transform] { return transform.LocalScale(); },
                           [&transform](glm::vec3 v) { transform.SetLocalScale(v); }, scale, duration,
                           TargetOf(transform));
}

Tween DoLocalRotate(Transform& transform, glm::quat local, float duration) {
    return Tweens::Rotation([&transform] { return transform.LocalRotation(); },
                            [&transform](glm::quat q) { transform.SetLocalRotation(q); }, local, duration,
                            TargetOf(transform));
}

Tween DoRotateEuler(Transform& transform, glm::vec3 targetEuler, float duration) {
    // The start angles are read as the equivalents nearest the target, so each axis eases the short way.
    auto start = [&transform, targetEuler] {
        // EulerAngles gives values in [0, 360), so without the shift a turn from 350 to 10 would
        // run back through 180. From -10 it covers 20 degrees.
        const glm::vec3 now = transform.EulerAngles();
        return glm::vec3(NearestTurn(now.x, targetEuler.x), NearestTurn(now.y, targetEuler.y),
                         NearestTurn(now.z, targetEuler.z));
    };
    return Tweens::Vector3(
        start, [&transform](glm::vec3 v) { transform.SetEulerAngles(v); }, targetEuler, duration, TargetOf(transform));
}

Tween DoAnchorPos(RectTransform& rect, glm::vec2 anchored, float duration) {
    return Tweens::Vector2([&rect] { return rect.AnchoredPosition(); },
                           [&rect](glm::vec2 v) { rect.SetAnchoredPosition(v); }, anchored, duration, TargetOf(rect));
}

Tween DoColor(Graphic& graphic, glm::vec4 color, float duration) {
    // All four components are eased together, so a pure fade must pass the graphic's present tint
    // with the new alpha.
    return Tweens::Vector4([&graphic] { return graphic.Color(); }, [&graphic](glm::vec4 v) { graphic.SetColor(v); },
                           color, duration, TargetOf(graphic));
}

Tween DoFieldOfView(Camera& camera, float degrees, float duration) {
    return Tweens::Float([&camera] { return camera.FieldOfView(); }, [&camera](float v) { camera.SetFieldOfView(v); },
                         degrees, duration, TargetOf(camera));
}

}  // namespace engine
