#pragma once

#include "services/ServiceHost.h"

#include <memory>

namespace board {
class Block;
}
namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine
namespace platform {
class LocalAdNetwork;
class PadHaptics;
class RemoteConfig;
}  // namespace platform
namespace play {
class GameController;
}
namespace rewards {
class QPMgr;
}
namespace screens {
class RoundKeeper;
class SceneManager;
}  // namespace screens
namespace standins {
class AdvertOverlay;
}
namespace headless {
class ScriptRunner;
}

namespace scene {

// The game scene, built in code like an editor would: the game camera and light, the cube board, and
// the interface canvas, with every object named after the field that refers to it.
class GameScene {
public:
    // Builds everything into the engine's scene and loads the game state.
    explicit GameScene(engine::Engine& engine);
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;
    // Keeps the round in progress, while the scene is still whole.
    ~GameScene();

    // Adds the scene's state keys ("state", "board") and developer commands to a script runner.
    void Register(headless::ScriptRunner& runner);

    board::Block& Board() const { return *block; }
    play::GameController& Controller() const { return *controller; }
    screens::SceneManager& Flow() const { return *sceneManager; }

    // The desktop game service (local leaderboard and achievements) and the analytics sinks.
    services::ServiceHost& Services() { return services; }

    // The local advert network the game's adverts come from.
    platform::LocalAdNetwork& Adverts() const { return *adNetwork; }

    // The reward-point client that drives the service's panel.
    rewards::QPMgr& Rewards() const { return *qpMgr; }

private:
    // Builds the interface canvas with the play screen, the screens around it, the game service's screens,
    // the power-ups, the reward panel and the advert overlay, which it returns.
    standins::AdvertOverlay& BuildInterface(engine::Engine& engine, engine::GameObject& cameraObject);
    // Builds the round keeper, which keeps a round in progress and lets "new game" start afresh.
    void KeepRounds(engine::Scene& scene);

    board::Block* block = nullptr;
    play::GameController* controller = nullptr;
    screens::SceneManager* sceneManager = nullptr;
    screens::RoundKeeper* roundKeeper = nullptr;
    rewards::QPMgr* qpMgr = nullptr;
    services::ServiceHost services;
    std::unique_ptr<platform::RemoteConfig> remoteConfig;
    std::unique_ptr<platform::LocalAdNetwork> adNetwork;
    // The vibrations of the game, as controller rumble; made the game's haptics for the scene's life.
    std::unique_ptr<platform::PadHaptics> haptics;
};

}  // namespace scene
