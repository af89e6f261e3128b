#pragma once

#include "engine/Component.h"
#include "engine/Screen.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A ray in world space.
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
};

// A perspective camera looking along its transform's +z, with a vertical field of view and a viewport (a
// rectangle of the screen in fractions). Cameras are drawn in order of depth; the interface comes last.
class Camera : public Component {
public:
    // Vertical field of view in degrees.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }

    // Distances of the near and far clip planes in front of the camera, near > 0.
    float NearClip() const { return nearClip; }
    float FarClip() const { return farClip; }
    void SetClipPlanes(float nearPlane, float farPlane) {
        nearClip = nearPlane;
        farClip = farPlane;
    }

    // The viewport in screen fractions (x, y, width, height), origin bottom left.
    ScreenRect Viewport() const { return viewport; }
    void SetViewport(ScreenRect value) { viewport = value; }

    // The viewport in pixels of the current screen.
    ScreenRect PixelRect() const;

    // Lower depths are drawn first.
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }

    // Whether the viewport is cleared to the background colour before drawing (otherwise only depth).
    bool ClearColor() const { return clearColor; }
    void SetClearColor(bool value) { clearColor = value; }
    glm::vec4 Background() const { return background; }
    void SetBackground(glm::vec4 value) { background = value; }

    // Width over height of the viewport in pixels.
    float Aspect() const;

    // World to view space: the inverse of the camera's pose without scale (view space keeps +z forward).
    glm::mat4 ViewMatrix() const;

    // View space (+z forward) to clip space of OpenGL.
    glm::mat4 ProjectionMatrix() const;

    // A world point as screen pixels (x, y) and its distance in front of the camera (z).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

    // The ray from the camera's position through a screen point in pixels; the inverse of WorldToScreenPoint.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;

private:
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 5000.0f;
    ScreenRect viewport{0, 0, 1, 1};
    float depth = 0.0f;
    bool clearColor = true;
    glm::vec4 background{0.1f, 0.1f, 0.12f, 1.0f};
};

}  // namespace engine
