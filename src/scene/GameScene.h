#pragma once

#include "platform/RecordingGameService.h"

#include <memory>

namespace board {
class Block;
}
namespace engine {
class Engine;
}
namespace platform {
class RemoteConfig;
}
namespace play {
class GameController;
}
namespace screens {
class SceneManager;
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
    ~GameScene();

    // Adds the scene's state keys ("state", "board") and developer commands to a script runner.
    void Register(headless::ScriptRunner& runner);

    board::Block& Board() const { return *block; }
    play::GameController& Controller() const { return *controller; }
    screens::SceneManager& Flow() const { return *sceneManager; }

    // Where best scores go until the local leaderboard exists.
    const platform::RecordingGameService& GameService() const { return gameService; }

private:
    board::Block* block = nullptr;
    play::GameController* controller = nullptr;
    screens::SceneManager* sceneManager = nullptr;
    platform::RecordingGameService gameService;
    std::unique_ptr<platform::RemoteConfig> remoteConfig;
};

}  // namespace scene
