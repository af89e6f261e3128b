#pragma once

#include "engine/GameObject.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;
class RectTransform;

// A factory that builds a copy of a template object under `parent` (the engine's prefabs).
using Prefab = std::function<GameObject&(Scene& scene, Transform* parent)>;

// Owns every object of the game and runs the lifecycle, timed-routine and delayed-call steps of a frame.
// Objects destroyed during a frame go away at its end, after the tweens and before drawing.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // A new active object with a plain transform under `parent` (nullptr: a root).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // A new active interface object, whose transform is a RectTransform.
    GameObject& CreateUIObject(std::string name, Transform* parent = nullptr);

    // Builds a copy of a template.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr) { return prefab(*this, parent); }

    // Marks the object and its descendants for destruction at the end of the frame.
    void Destroy(GameObject& object);

    // The first object (in creation order) with that name, active or not; nullptr when none. An object
    // destroyed during this frame is still found until the frame ends.
    GameObject* Find(std::string_view name) const;

    // The first component of type T on any object, in creation order.
    template <typename T> T* FindObjectOfType() const {
        for (const auto& object : objects)
            if (auto* found = object->GetComponent<T>()) return found;
        return nullptr;
    }

    // Every object, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }

    // Frame step 3: Start of every active, enabled component that has not started yet.
    void RunStarts();
    // Frame step 4: Update of every active, enabled component, in creation order.
    void RunUpdates();
    // Frame step 5: resumes routines whose wait is over.
    void RunRoutines();
    // Frame step 6: runs the delayed calls that are due.
    void RunInvokes();
    // Removes the objects destroyed during the frame.
    void FlushDestroyed();

    // Tells every component that the application went to the background or came back.
    void Pause(bool paused);

    // Called when an object is destroyed, for systems that keep references (tweens, pointer routing).
    void AddDestroyListener(std::function<void(GameObject&)> listener);

    // A number that changes whenever an object or a component is added or removed, so that systems can
    // cache what they look up in the scene.
    std::uint64_t StructureRevision() const { return structureRevision; }

    // Number of routines in the running list.
    std::size_t RunningRoutineCount() const { return routines.size(); }

private:
    friend class Component;
    friend class GameObject;

    struct PendingInvoke {
        Component* owner;
        std::string name;
        double due;
        std::uint64_t order;
        std::function<void()> fn;
    };

    GameObject& Adopt(std::unique_ptr<GameObject> object, std::unique_ptr<Transform> transform,
                      Transform* parent);
    void Register(Component& component);
    RoutineHandle Launch(Component& owner, std::string name, Routine routine);
    // Runs one step of a routine; `state` is the caller's own pointer (a copy, or a snapshot's), which the
    // step cannot let go of.
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Run(const std::shared_ptr<RoutineState>& state);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopRoutines(const Component& owner, std::string_view name, bool byName);
    void AddInvoke(Component& owner, std::string name, float delay, std::function<void()> fn);
    void CancelInvokes(const Component& owner, std::string_view name, bool byName);
    bool HasInvoke(const Component& owner, std::string_view name) const;
    void ForgetComponent(const Component& component);

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> behaviours;  // every non-transform component, in creation order
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::vector<PendingInvoke> invokes;
    std::vector<std::function<void(GameObject&)>> destroyListeners;
    std::uint64_t invokeOrder = 0;
    std::uint64_t structureRevision = 0;
    bool anyDestroyed = false;
};

}  // namespace engine
