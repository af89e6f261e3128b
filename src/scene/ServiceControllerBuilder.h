#pragma once

namespace engine {
class GameObject;
}
namespace services {
class PlayServiceController;
}

namespace scene {

// Builds the game-service controller, which signs the player in, reports the best score and the cleared faces
// and opens the service's screens; the scene gives it its service.
class ServiceControllerBuilder {
public:
    // Adds the controller to the scene's services object `services` and returns it.
    static services::PlayServiceController& Build(engine::GameObject& services);
};

}  // namespace scene
