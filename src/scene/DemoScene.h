#pragma once

#include <vector>

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace headless {
class ScriptRunner;
}

namespace scene {

class CubeTurner;

// The first scene: the lit 4 x 4 x 4 shell of 56 blocks before the game camera, a button that turns it
// a quarter with a chime, and a greeting in Korean and English. It is built like the game scene will
// be: objects named, components added and wired in code.
class DemoScene {
public:
    static constexpr int kBlockCount = 56;

    // Builds everything into the engine's scene.
    explicit DemoScene(engine::Engine& engine);

    // Adds the scene's "demo" state to a script runner.
    void Register(headless::ScriptRunner& runner) const;

    // The 56 block objects, in build order.
    const std::vector<engine::GameObject*>& Blocks() const { return blocks; }

    const CubeTurner& Turner() const { return *turner; }

private:
    void BuildWorld(engine::Engine& engine);
    void BuildInterface(engine::Engine& engine);

    engine::GameObject* cube = nullptr;
    std::vector<engine::GameObject*> blocks;
    CubeTurner* turner = nullptr;
};

}  // namespace scene
