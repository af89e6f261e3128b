/*
 * Holds an object's components and tells them when the object turns active or inactive in the
 * hierarchy. Attach takes ownership of a component and wakes it at once on an active object;
 * otherwise OnBecameActive wakes it later. SetActive and OnParentChanged compare the state before
 * and after a change, and walk the subtree only when it flipped.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

GameObject::GameObject(Scene& owner, std::string objectName) : scene(&owner), name(std::move(objectName)) {}

GameObject::~GameObject() {
    // The transform goes last: other components may still look at it while they are destroyed.
    while (!components.empty()) components.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.gameObject = this;
    components.push_back(std::move(component));
    // The first Transform becomes the object's own and returns here, neither registered with the
    // scene nor awoken.
    if (auto* t = dynamic_cast<Transform*>(&added); t && !transform) {
        transform = t;
        return;
    }
    scene->Register(added);
    if (ActiveInHierarchy()) {
        // Set before the call, so that an Awake which switches the object off and on is not run a
        // second time.
        added.awoken = true;
        added.Awake();
    }
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = transform; t; t = t->Parent())
        if (!t->GetGameObject().activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (value == activeSelf) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // only the flag changes.
    bool was = ActiveInHierarchy();
    activeSelf = value;
    bool now = ActiveInHierarchy();
    if (!was && now) OnBecameActive();
    if (was && !now) OnBecameInactive();
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    bool now = ActiveInHierarchy();
    if (!wasActiveInHierarchy && now) OnBecameActive();
    if (wasActiveInHierarchy && !now) OnBecameInactive();
}

void GameObject::OnBecameActive() {
    // Awake may add components; index so that new ones are visited too (they were awoken on adding).
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (&c == transform || c.awoken) continue;
        c.awoken = true;
        c.Awake();
    }
    // A child switched off itself stays inactive, so its whole subtree is skipped.
    for (auto* child : transform->Children())
        if (child->GetGameObject().activeSelf) child->GetGameObject().OnBecameActive();
}

void GameObject::OnBecameInactive() {
    for (auto& c : components) c->StopAllRoutines();
    for (auto* child : transform->Children())
        if (child->GetGameObject().activeSelf) child->GetGameObject().OnBecameInactive();
}

}  // namespace engine
