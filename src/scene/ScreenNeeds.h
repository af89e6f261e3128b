#pragma once

#include <string>

namespace engine {
class EventSystem;
class GameObject;
class Transform;
}  // namespace engine
namespace platform {
class RemoteConfig;
}
namespace play {
class GameController;
}

namespace scene {

// What the screens need from the rest of the scene.
struct ScreenNeeds {
    engine::Transform* canvas = nullptr;
    engine::GameObject* mainCamera = nullptr;
    play::GameController* controller = nullptr;
    platform::RemoteConfig* remoteConfig = nullptr;
    std::string deviceModel;
    // What a tap would reach, so that the keys press only what a pointer could.
    const engine::EventSystem* events = nullptr;
};

}  // namespace scene
