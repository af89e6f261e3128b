#include "engine/EventSystem.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

#include <algorithm>

namespace engine {
namespace {
// True when events may still reach the object: not destroyed and active with all its ancestors.
bool Reachable(const GameObject* object) { return object && !object->IsDestroyed() && object->ActiveInHierarchy(); }

// A handler of kind H with the component that carries it.
template <typename H> struct HandlerOf {
    Component* component;
    H* handler;
};

// The handlers of kind H among the object's enabled components, in component order.
template <typename H> std::vector<HandlerOf<H>> Handlers(const GameObject& object) {
    std::vector<HandlerOf<H>> found;
    for (const auto& c : object.Components())
        if (auto* handler = dynamic_cast<H*>(c.get()); handler && c->Enabled()) found.push_back({c.get(), handler});
    return found;
}

// The object itself or its nearest ancestor with an enabled handler of kind H, or nullptr.
template <typename H> GameObject* FirstUpward(GameObject& start) {
    for (Transform* t = &start.GetTransform(); t; t = t->Parent())
        if (!Handlers<H>(t->GetGameObject()).empty()) return &t->GetGameObject();
    return nullptr;
}

// Calls `call` on every handler of kind H on the object; what an earlier handler switched off is skipped.
template <typename H, typename F> void Deliver(GameObject* object, F call) {
    if (!Reachable(object)) return;
    for (auto [component, handler] : Handlers<H>(*object)) {
        if (!Reachable(object)) return;
        if (component->Enabled()) call(*handler);
    }
}

// Appends the graphics of `t` and its subtree in drawing order: parent before children, children in order.
// A nested canvas is left out here because it is drawn as a canvas of its own.
void CollectGraphics(const Transform& t, bool isRoot, std::vector<Graphic*>& out) {
    const GameObject& object = t.GetGameObject();
    if (object.IsDestroyed() || !object.ActiveSelf()) return;
    if (!isRoot && object.GetComponent<Canvas>()) return;
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->Enabled()) out.push_back(graphic);
    for (const Transform* child : t.Children()) CollectGraphics(*child, false, out);
}
}  // namespace

EventSystem::EventSystem(Scene& owner) : scene(owner) {}

std::vector<Canvas*> EventSystem::Canvases() const {
    // Finding the canvases means looking at every component; do it again only when the scene changed.
    if (canvasRevision != scene.StructureRevision()) {
        knownCanvases.clear();
        for (const auto& object : scene.Objects())
            if (!object->IsDestroyed())
                for (Canvas* canvas : object->GetComponents<Canvas>()) knownCanvases.push_back(canvas);
        canvasRevision = scene.StructureRevision();
    }
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : knownCanvases)
        if (!canvas->GetGameObject().IsDestroyed() && canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return canvases;
}

std::vector<Graphic*> EventSystem::GraphicsInDrawOrder() const {
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : Canvases()) CollectGraphics(canvas->GetTransform(), true, graphics);
    return graphics;
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    std::vector<Graphic*> hits;
    auto graphics = GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->RaycastTarget() && (*it)->Rect().ContainsScreenPoint(screenPoint)) hits.push_back(*it);
    return hits;
}

GameObject* EventSystem::ClickTargetAt(glm::vec2 screenPoint) const {
    if (screenPoint.x < 0.0f || screenPoint.y < 0.0f || screenPoint.x >= float(Screen::Width()) ||
        screenPoint.y >= float(Screen::Height()))
        return nullptr;
    auto hits = RaycastAll(screenPoint);
    if (hits.empty()) return nullptr;
    return FirstUpward<IPointerClickHandler>(hits.front()->GetGameObject());
}

void EventSystem::Route(const PointerChange& change) {
    switch (change.kind) {
    case PointerChange::Kind::Press: Press(change.position); return;
    case PointerChange::Kind::Move: Drag(change.position); return;
    case PointerChange::Kind::Release: Release(change.position, true); return;
    }
}

void EventSystem::Press(glm::vec2 position) {
    // A press while one is held means its release was lost: that press ends here, without a click.
    Release(position, false);
    pressed = true;
    data = {position, position, glm::vec2(0.0f), nullptr};
    auto hits = RaycastAll(position);
    if (hits.empty()) return;
    GameObject& top = hits.front()->GetGameObject();
    pressTarget = FirstUpward<IPointerDownHandler>(top);
    dragTarget = FirstUpward<IDragHandler>(top);
    clickTarget = FirstUpward<IPointerClickHandler>(top);
    if (!pressTarget) pressTarget = clickTarget;
    data.pressed = pressTarget;
    Deliver<IPointerDownHandler>(pressTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Drag(glm::vec2 position) {
    if (!pressed || position == data.position) return;
    data.delta = position - data.position;
    data.position = position;
    Deliver<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(glm::vec2 position, bool mayClick) {
    if (!pressed) return;
    data.delta = position - data.position;
    data.position = position;
    Deliver<IPointerUpHandler>(pressTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (dragTarget != pressTarget)
        Deliver<IPointerUpHandler>(dragTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (mayClick && clickTarget) {
        auto hits = RaycastAll(position);
        if (!hits.empty() && FirstUpward<IPointerClickHandler>(hits.front()->GetGameObject()) == clickTarget)
            Deliver<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    pressed = false;
    pressTarget = dragTarget = clickTarget = nullptr;
    data.pressed = nullptr;
}

void EventSystem::Forget(GameObject& object) {
    if (pressTarget == &object) pressTarget = nullptr;
    if (dragTarget == &object) dragTarget = nullptr;
    if (clickTarget == &object) clickTarget = nullptr;
    if (data.pressed == &object) data.pressed = nullptr;
}

}  // namespace engine
