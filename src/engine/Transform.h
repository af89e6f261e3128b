#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

namespace engine {

// Euler angles in degrees (x, y, z) to a rotation: R = Ry(y) Rx(x) Rz(z), acting on column vectors, in the
// game's frame with x right, y up and z away from the viewer.
glm::quat EulerToQuat(glm::vec3 degrees);

// The Euler angles of a rotation in the same convention, each in [0, 360).
glm::vec3 QuatToEuler(glm::quat rotation);

// Position, rotation and scale of an object, and its place in the hierarchy. Every object has one.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    virtual glm::vec3 LocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(glm::vec3 value) { localPosition = value; }

    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat value) { localRotation = glm::normalize(value); }

    glm::vec3 LocalEulerAngles() const { return QuatToEuler(localRotation); }
    void SetLocalEulerAngles(glm::vec3 degrees) { localRotation = EulerToQuat(degrees); }

    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 value) { localScale = value; }

    // World position of the origin.
    glm::vec3 Position() const;
    // Moves the object so that its origin lands on `world`.
    void SetPosition(glm::vec3 world);

    // World rotation.
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

    // Local space to world space.
    glm::mat4 LocalToWorldMatrix() const;
    // World space to local space.
    glm::mat4 WorldToLocalMatrix() const;
    // A local point in world space.
    glm::vec3 TransformPoint(glm::vec3 local) const;
    // A world point in local space.
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    Transform* Parent() const { return parent; }

    // Re-parents; with `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    int ChildCount() const { return int(children.size()); }
    Transform* GetChild(int index) const { return children.at(std::size_t(index)); }
    const std::vector<Transform*>& Children() const { return children; }

    // The direct child with that name, or nullptr.
    Transform* Find(std::string_view childName) const;

    // True when `ancestor` is this transform or above it.
    bool IsChildOf(const Transform* ancestor) const;

protected:
    glm::vec3 localPosition{0.0f};

private:
    friend class Scene;
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
};

template <typename T> T* GameObject::GetComponentInChildren() const {
    if (auto* own = GetComponent<T>()) return own;
    for (auto* child : transform->Children())
        if (auto* found = child->GetGameObject().GetComponentInChildren<T>()) return found;
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren() const {
    auto found = GetComponents<T>();
    for (auto* child : transform->Children()) {
        auto below = child->GetGameObject().GetComponentsInChildren<T>();
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

}  // namespace engine
