/*
 * Keeps a scene's objects alive and drives their components through separate passes for starts,
 * updates, routines and delayed calls. New objects go through Adopt, and registered components
 * join one list that the start, update and pause passes walk in order. Destruction has two steps:
 * Destroy only marks an object and its descendants, and FlushDestroyed later notifies, unlinks and
 * frees them. The passes call code that may add or stop work in the same lists, so they walk by
 * index, over a copy, or by searching again after each call.
 */
#include "engine/Scene.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {
// Frame times are sums of float steps; a wait that is due within this margin counts as due.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scene::Scene() = default;

// OnDestroy runs for all objects before any is freed, so a handler can still reach the others.
// Destroy listeners are not called here.
Scene::~Scene() {
    for (auto& object : objects)
        for (auto& c : object->components) c->OnDestroy();
    routines.clear();
    invokes.clear();
    // Unlink the hierarchy first so that transforms do not reach into objects already freed.
    for (auto& object : objects) {
        object->transform->parent = nullptr;
        object->transform->children.clear();
    }
    objects.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    return Adopt(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))), std::make_unique<Transform>(),
                 parent);
}

GameObject& Scene::CreateUIObject(std::string name, Transform* parent) {
    return Adopt(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))),
                 std::make_unique<RectTransform>(), parent);
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object, std::unique_ptr<Transform> transform,
                         Transform* parent) {
    GameObject& added = *object;
    // Counts structural changes: adoption, registration and the removal in FlushDestroyed, but not
    // the mark set by Destroy.
    ++structureRevision;
    objects.push_back(std::move(object));
    added.Attach(std::move(transform));
    if (parent) {
        added.transform->parent = parent;
        parent->children.push_back(added.transform);
    }
    return added;
}

void Scene::Register(Component& component) {
    ++structureRevision;
    behaviours.push_back(&component);
}

// The mark stops starts, updates and pause calls at once, while the memory stays valid until
// FlushDestroyed. The early return makes a repeated call harmless.
void Scene::Destroy(GameObject& object) {
    if (object.destroyed) return;
    object.destroyed = true;
    anyDestroyed = true;
    for (auto* child : object.transform->Children()) Destroy(child->GetGameObject());
}

// Returns the first match in creation order, which may be an inactive object or one marked but not
// yet flushed.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects)
        if (object->name == name) return object.get();
    return nullptr;
}

void Scene::RunStarts() {
    // Components created by a Start are started in the same pass.
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        Component* c = behaviours[i];
        if (c->started || c->gameObject->destroyed || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so a nested pass would not start the component twice.
        c->started = true;
        c->Start();
    }
}

void Scene::RunUpdates() {
    // Components created during this pass get their first Update next frame, after their Start.
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = behaviours[i];
        if (c->started && !c->gameObject->destroyed && c->IsActiveAndEnabled()) c->Update();
    }
}

void Scene::RunRoutines() {
    const auto frame = Time::FrameCount();
    const double now = Time::Now();
    // The copy keeps the loop and each state valid while steps start or stop routines. A routine
    // started during the pass has already run its first step and is not in the copy.
    auto snapshot = routines;
    for (const auto& state : snapshot) {
        if (!state->running || state->Done()) continue;
        const RoutineWait& wait = state->coroutine.promise().wait;
        bool ready = frame >= wait.frame;
        // With until at 1.0, a clock at 0.9999995 already counts as due.
        if (ready && wait.kind == RoutineWait::Kind::Seconds) ready = now + kTimeEpsilon >= wait.until;
        if (ready && wait.kind == RoutineWait::Kind::Until) ready = !wait.condition || wait.condition();
        if (ready) Resume(state);
    }
    std::erase_if(routines, [](const auto& s) { return !s->running || s->Done(); });
}

void Scene::Resume(const std::shared_ptr<RoutineState>& state) {
    // Cleared before resuming, because the step stores its next wait here when it suspends;
    // clearing afterwards would lose that wait.
    state->coroutine.promise().wait = {};
    state->resuming = true;
    state->coroutine.resume();
    state->resuming = false;
    if (state->Done()) state->running = false;
}

// The state takes over the coroutine frame before the activity check, so a refused routine is
// released with it and the caller gets an empty handle. Otherwise the first step has already run
// on return.
RoutineHandle Scene::Launch(Component& owner, std::string name, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->coroutine = routine.Release();
    state->owner = &owner;
    state->name = std::move(name);
    if (!owner.gameObject->ActiveInHierarchy()) {
        Log::Warning("Routine '{}' not started: object '{}' is inactive; activate it first", state->name,
                     owner.gameObject->name);
        return {};
    }
    Run(state);
    return RoutineHandle(state);
}

// Restarting a stopped routine resumes it at once and drops the rest of its wait: stopped one
// second into a five second wait, it continues right after that wait. A routine cannot restart
// itself from its own running step, since only a suspended coroutine may be resumed.
void Scene::Run(const std::shared_ptr<RoutineState>& state) {
    if (state->running || state->Done() || state->resuming) return;
    if (!state->owner->gameObject->ActiveInHierarchy()) {
        Log::Warning("Routine '{}' not resumed: object '{}' is inactive; activate it first", state->name,
                     state->owner->gameObject->name);
        return;
    }
    // The step may let go of the pointer `state` names (a handle the routine clears), so the rest goes
    // through a copy of its own.
    const std::shared_ptr<RoutineState> started = state;
    started->running = true;
    routines.push_back(started);
    Resume(started);
    if (!started->running || started->Done()) std::erase(routines, started);
}

// The coroutine stays suspended where it was, so Run can continue it. Pass a pointer held outside
// the routines list, since the erase shifts that list's elements.
void Scene::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state->running) return;
    state->running = false;
    std::erase(routines, state);
}

void Scene::StopRoutines(const Component& owner, std::string_view name, bool byName) {
    auto snapshot = routines;
    for (const auto& state : snapshot)
        if (state->owner == &owner && (!byName || state->name == name)) Stop(state);
}

void Scene::AddInvoke(Component& owner, std::string name, float delay, std::function<void()> fn) {
    invokes.push_back({&owner, std::move(name), Time::Now() + double(delay), invokeOrder++, std::move(fn)});
}

void Scene::RunInvokes() {
    const double now = Time::Now();
    // Without this limit, a call that schedules itself again with zero delay would keep the loop
    // running for ever.
    const std::uint64_t limit = invokeOrder;  // calls added while running wait for the next frame
    for (;;) {
        auto due = invokes.end();
        for (auto it = invokes.begin(); it != invokes.end(); ++it) {
            if (it->order >= limit || it->due > now + kTimeEpsilon) continue;
            // Earliest due time first, then the order of adding: of two calls due at 2.0 with
            // orders 5 and 3, order 3 runs first.
            if (due == invokes.end() || std::tie(it->due, it->order) < std::tie(due->due, due->order)) due = it;
        }
        if (due == invokes.end()) return;
        // Moved out and erased before it runs, because the call may add or cancel invokes and so
        // invalidate the iterator.
        auto fn = std::move(due->fn);
        invokes.erase(due);
        fn();
    }
}

void Scene::CancelInvokes(const Component& owner, std::string_view name, bool byName) {
    std::erase_if(invokes, [&](const PendingInvoke& p) { return p.owner == &owner && (!byName || p.name == name); });
}

bool Scene::HasInvoke(const Component& owner, std::string_view name) const {
    return std::any_of(invokes.begin(), invokes.end(),
                       [&](const PendingInvoke& p) { return p.owner == &owner && p.name == name; });
}

void Scene::ForgetComponent(const Component& component) {
    StopRoutines(component, {}, false);
    CancelInvokes(component, {}, false);
}

// Disabled and not yet started components are told too; only the object's state counts.
void Scene::Pause(bool paused) {
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i)
        if (!behaviours[i]->gameObject->destroyed && behaviours[i]->gameObject->ActiveInHierarchy())
            behaviours[i]->OnApplicationPause(paused);
}

void Scene::AddDestroyListener(std::function<void(GameObject&)> listener) {
    destroyListeners.push_back(std::move(listener));
}

void Scene::FlushDestroyed() {
    if (!anyDestroyed) return;
    // Reset before the callbacks, so an object destroyed by one of them sets it again and goes in
    // the next flush.
    anyDestroyed = false;
    ++structureRevision;
    std::vector<GameObject*> doomed;
    for (auto& object : objects)
        if (object->destroyed) doomed.push_back(object.get());
    for (auto* object : doomed) {
        for (auto& c : object->components) c->OnDestroy();
        for (auto& listener : destroyListeners) listener(*object);
        // Comes after OnDestroy and the listeners, so routines and invokes they start on this
        // object's components are dropped too.
        for (auto& c : object->components) ForgetComponent(*c);
    }
    std::unordered_set<const GameObject*> gone(doomed.begin(), doomed.end());
    // Must precede freeing the objects, as the test reads each component's object.
    std::erase_if(behaviours, [&](const Component* c) { return gone.contains(c->gameObject); });
    for (auto* object : doomed) {
        Transform* t = object->transform;
        // Only a surviving parent needs its child list corrected; a doomed one has its own list
        // cleared.
        if (t->parent && !gone.contains(t->parent->gameObject)) std::erase(t->parent->children, t);
        t->parent = nullptr;
        t->children.clear();
    }
    std::erase_if(objects, [&](const auto& o) { return gone.contains(o.get()); });
}

}  // namespace engine
