/*
 * Sorts the scene's components by type into four lists of raw pointers, which own nothing. Refresh
 * lists hidden and disabled components as well; Shown tests that separately, since it reads state
 * that can differ from frame to frame.
 */
#include "desktop/SceneContents.h"

#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

namespace desktop {

void SceneContents::Refresh(const engine::Scene& scene) {
    // `collected` starts with all bits set, so an ordinary first revision, such as 0, does not
    // match and the lists get built.
    if (collected == scene.StructureRevision()) return;
    renderers.clear();
    cameras.clear();
    particles.clear();
    lights.clear();
    for (const auto& object : scene.Objects()) {
        for (const auto& component : object->Components()) {
            const engine::Component* c = component.get();
            if (const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(c))
                renderers.push_back(renderer);
            else if (const auto* camera = dynamic_cast<const engine::Camera*>(c))
                cameras.push_back(camera);
            else if (const auto* system = dynamic_cast<const engine::ParticleSystem*>(c))
                particles.push_back(system);
            else if (const auto* light = dynamic_cast<const engine::Light*>(c))
                lights.push_back(light);
        }
    }
    collected = scene.StructureRevision();
}

bool SceneContents::Shown(const engine::Component& c) {
    // The component's own switch is not enough: its object must also be active and not marked
    // destroyed.
    return c.Enabled() && !c.GetGameObject().IsDestroyed() && c.GetGameObject().ActiveInHierarchy();
}

}  // namespace desktop
