#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Transform;

// A scene object: a name, an active flag, a transform and the components attached to it. Objects are
// created and destroyed through their Scene, which owns them.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // The object's transform (a RectTransform for interface objects).
    Transform& GetTransform() const { return *transform; }

    Scene& GetScene() const { return *scene; }

    // Attaches a new component; Awake runs at once when the object is active in the hierarchy.
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    // The first component of type T (or derived from it), or nullptr.
    template <typename T> T* GetComponent() const {
        for (const auto& c : components)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }

    // Every component of type T on this object.
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components)
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        return found;
    }

    // The first component of type T on this object or its descendants, depth first; inactive ones too.
    template <typename T> T* GetComponentInChildren() const;

    // Every component of type T on this object and its descendants, depth first.
    template <typename T> std::vector<T*> GetComponentsInChildren() const;

    // Switches the object on or off; switching off stops the routines of everything below it.
    void SetActive(bool value);

    // The object's own flag.
    bool ActiveSelf() const { return activeSelf; }

    // True when this object and all its ancestors are active.
    bool ActiveInHierarchy() const;

    // True once Scene::Destroy was called on it (the object goes away at the end of the frame).
    bool IsDestroyed() const { return destroyed; }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    void OnBecameActive();
    void OnBecameInactive();
    void OnParentChanged(bool wasActiveInHierarchy);

    Scene* scene;
    std::string name;
    Transform* transform = nullptr;
    bool activeSelf = true;
    bool destroyed = false;
    std::vector<std::unique_ptr<Component>> components;
};

template <typename T> T* Component::GetComponent() const { return gameObject->GetComponent<T>(); }

}  // namespace engine
