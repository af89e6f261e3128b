#pragma once

#include "engine/TweenState.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <utility>

namespace engine {

// Linear interpolation of floats and vectors; exact at both ends.
template <typename T>
T TweenInterpolate(const T& from, const T& to, float t) {
    return glm::mix(from, to, t);
}

// Normalised linear interpolation of rotations, the shorter way round; exact at t = 0.
inline glm::quat TweenInterpolate(const glm::quat& from, const glm::quat& to, float t) {
    if (t <= 0.0f) return from;
    const glm::quat near = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - t) + near * t);
}

// A tween of one value of type T through a getter and a setter (float, glm vectors or glm::quat).
template <typename T>
class ValueTween final : public TweenState {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T endValue, float length, const void* targetObject)
        : TweenState(length, targetObject), getter(std::move(get)), setter(std::move(set)), end(endValue) {}

private:
    void CaptureStart() override { start = getter(); }
    void Apply(float eased) override { setter(TweenInterpolate(start, end, eased)); }
    void ApplyEnd() override { setter(end); }

    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end;
};

}  // namespace engine
