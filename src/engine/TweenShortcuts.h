#pragma once

#include "engine/Tween.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Tweens of the engine's usual properties. Each one's target is the component it changes, so destroying
// the component's object kills the tween.
namespace engine {

class Camera;
class Graphic;
class RectTransform;
class Transform;

// Moves the object's origin to a world position.
Tween DoMove(Transform& transform, glm::vec3 world, float duration);
// Moves the object within its parent.
Tween DoLocalMove(Transform& transform, glm::vec3 local, float duration);
// Moves the object's origin to a world height, leaving the other world coordinates free.
Tween DoMoveY(Transform& transform, float worldY, float duration);
// Scales the object locally.
Tween DoScale(Transform& transform, glm::vec3 scale, float duration);
// Turns the object within its parent, normalised-linearly the shorter way round.
Tween DoLocalRotate(Transform& transform, glm::quat local, float duration);
// Turns the object's world rotation by easing its Euler angles, each axis the shorter way round.
Tween DoRotateEuler(Transform& transform, glm::vec3 targetEuler, float duration);
// Moves an interface rectangle's anchored position.
Tween DoAnchorPos(RectTransform& rect, glm::vec2 anchored, float duration);
// Fades or tints a graphic.
Tween DoColor(Graphic& graphic, glm::vec4 color, float duration);
// Changes a camera's vertical field of view, in degrees.
Tween DoFieldOfView(Camera& camera, float degrees, float duration);

}  // namespace engine
