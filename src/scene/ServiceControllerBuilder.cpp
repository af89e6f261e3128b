/*
 * Adds the play-service controller component to the object it is given and hands back a reference.
 */
#include "scene/ServiceControllerBuilder.h"

#include "engine/GameObject.h"
#include "services/PlayServiceController.h"

namespace scene {

services::PlayServiceController& ServiceControllerBuilder::Build(engine::GameObject& services) {
    return services.AddComponent<services::PlayServiceController>();
}

}  // namespace scene
