/*
 * Forwards a component's requests to the scene that owns its object, passing *this so that
 * routines and delayed calls are tied to the component that asked. gameObject is still null while
 * a derived constructor runs, so calls that need it belong in Awake or later.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

Scene& Component::GetScene() const { return gameObject->GetScene(); }

bool Component::IsActiveAndEnabled() const { return enabled && gameObject->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return GetScene().Launch(*this, {}, std::move(routine)); }

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
    return GetScene().Launch(*this, std::move(name), std::move(routine));
}

void Component::StartRoutine(const RoutineHandle& handle) {
    // Starting a routine on an inactive object gives an empty handle, so callers may pass such a
    // result here unchecked.
    if (handle) GetScene().Run(handle.State());
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle) GetScene().Stop(handle.State());
}

void Component::StopRoutine(std::string_view name) { GetScene().StopRoutines(*this, name, true); }

// The false makes the scene disregard the name; with true, only routines of that name stop.
void Component::StopAllRoutines() { GetScene().StopRoutines(*this, {}, false); }

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    GetScene().AddInvoke(*this, std::move(name), delay, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { GetScene().CancelInvokes(*this, name, true); }

void Component::CancelInvoke() { GetScene().CancelInvokes(*this, {}, false); }

bool Component::IsInvoking(std::string_view name) const { return GetScene().HasInvoke(*this, name); }

}  // namespace engine
