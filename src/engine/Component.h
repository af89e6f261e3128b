#pragma once

#include "engine/Routine.h"
#include "engine/Signal.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;
class Transform;

// A piece of behaviour or data attached to a scene object. The scene calls the lifecycle methods in the
// frame order of the engine: Awake when added to an active object (or when the object first becomes
// active), Start once before the first Update, Update every frame while enabled and active.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // The object this component is attached to.
    GameObject& GetGameObject() const { return *gameObject; }

    // The transform of that object.
    Transform& GetTransform() const;

    // The scene that owns the object.
    Scene& GetScene() const;

    // Another component of the same object, or nullptr.
    template <typename T> T* GetComponent() const;

    // Whether Update runs; a disabled component keeps its routines and delayed calls.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

    // True when enabled and the object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Called once when the component first lives on an active object.
    virtual void Awake() {}
    // Called once before the first Update.
    virtual void Start() {}
    // Called every frame while active and enabled.
    virtual void Update() {}
    // Called when the application goes to the background (true) or comes back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Called when the component's object is destroyed.
    virtual void OnDestroy() {}

    // Starts a routine; its first step runs before this returns. Fails with a warning, and returns an
    // empty handle, when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);

    // Starts a routine under a name, so that StopRoutine(name) can stop it.
    RoutineHandle StartRoutine(std::string name, Routine routine);

    // Starts a stopped routine again; it resumes at once where it stopped.
    void StartRoutine(const RoutineHandle& handle);

    // Stops a routine; its handle can start it again later.
    void StopRoutine(const RoutineHandle& handle);

    // Stops every routine of this component started under `name`.
    void StopRoutine(std::string_view name);

    // Stops every routine of this component.
    void StopAllRoutines();

    // Calls `fn` after `delay` seconds of game time, in the delayed-call step of the frame.
    void Invoke(std::string name, float delay, std::function<void()> fn);

    // Cancels every pending delayed call of this component named `name`.
    void CancelInvoke(std::string_view name);

    // Cancels every pending delayed call of this component.
    void CancelInvoke();

    // True while a delayed call named `name` of this component is pending.
    bool IsInvoking(std::string_view name) const;

    // Ties `listener` to `signal` until this component goes: how a component hears a lower layer's news.
    template <typename Fn, typename F> void Listen(Signal<Fn>& signal, F&& listener) {
        listening.Listen(signal, std::forward<F>(listener));
    }

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject = nullptr;
    Connections listening;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
};

}  // namespace engine
