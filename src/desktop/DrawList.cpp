/*
 * Flattens the scene and the interface into plain per-frame lists that drawing can read without
 * walking the objects. Pointers to the drawable components are kept between frames and searched
 * for again only when the scene's structure revision moves. Whether a component is shown, and its
 * current values, are read anew in each Gather, so hiding or moving an object needs no new search.
 */
#include "desktop/DrawList.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Light.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {
// Whether the component takes part in this frame's picture.
bool Shown(const engine::Component& c) {
    return c.Enabled() && !c.GetGameObject().IsDestroyed() && c.GetGameObject().ActiveInHierarchy();
}

PixelRegion ViewportOf(const engine::ScreenRect& rect) {
    // Both edges are rounded and the size is their difference, so views that share an edge neither
    // overlap nor leave a gap. With x 10.4 and width 10.4 the edges round to 10 and 21, giving
    // width 11, where rounding the width alone would give 10.
    const int x = int(std::lround(rect.x));
    const int y = int(std::lround(rect.y));
    return {x, y, int(std::lround(rect.x + rect.width)) - x, int(std::lround(rect.y + rect.height)) - y};
}
}  // namespace

void DrawList::FindComponents(const engine::Scene& scene) {
    // The kept pointers own nothing, so the revision has to move whenever a component comes or
    // goes.
    if (found == scene.StructureRevision()) return;
    rendererComponents.clear();
    cameraComponents.clear();
    particleComponents.clear();
    lightComponents.clear();
    for (const auto& object : scene.Objects()) {
        for (const auto& component : object->Components()) {
            const engine::Component* c = component.get();
            if (const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(c))
                rendererComponents.push_back(renderer);
            else if (const auto* camera = dynamic_cast<const engine::Camera*>(c))
                cameraComponents.push_back(camera);
            else if (const auto* system = dynamic_cast<const engine::ParticleSystem*>(c))
                particleComponents.push_back(system);
            else if (const auto* light = dynamic_cast<const engine::Light*>(c))
                lightComponents.push_back(light);
        }
    }
    found = scene.StructureRevision();
}

void DrawList::Gather(engine::Engine& engine) {
    FindComponents(engine.GetScene());
    cameras.clear();
    lights.clear();
    renderers.clear();
    particles.clear();
    for (const engine::Camera* camera : cameraComponents) {
        if (!Shown(*camera)) continue;
        const engine::ScreenRect rect = camera->PixelRect();
        cameras.push_back({rect, ViewportOf(rect), camera->ViewMatrix(), camera->ProjectionMatrix(),
                           camera->GetTransform().Position(), camera->Depth(), camera->ClearColor(),
                           camera->Background()});
    }
    // Stable, so that cameras of equal depth keep their scene order from frame to frame.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera& a, const Camera& b) { return a.depth < b.depth; });
    for (const engine::Light* light : lightComponents)
        if (Shown(*light))
            lights.push_back({light->GetTransform().Rotation(), light->color, light->intensity, light->ambient});
    // The properties are held by address, not copied, so the entry must not outlive its renderer.
    for (const engine::MeshRenderer* renderer : rendererComponents)
        if (Shown(*renderer))
            renderers.push_back({renderer->GetTransform().LocalToWorldMatrix(), renderer->GetMesh(),
                                 renderer->GetShader(), renderer->GetSides(), &renderer->Properties()});
    for (const engine::ParticleSystem* system : particleComponents)
        if (Shown(*system))
            for (const engine::Particle& p : system->Particles()) particles.push_back({p.position, p.color, p.size});
    graphics = engine.Events().GraphicsInDrawOrder();
}

}  // namespace desktop
