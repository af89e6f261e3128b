#pragma once

#include <string>

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace scene {

class GameScene;

// Builds the one line at the bottom of the screen that tells the player something the game cannot fix itself,
// such as progress not being kept. It stands over every screen and popup and never takes a press.
class NoticeBuilder {
public:
    // Adds the line "notice" saying `words` (a line more at each '\n') over the canvas of `game`, built in
    // `scene`, and returns its text.
    static engine::Text& Build(engine::Scene& scene, const GameScene& game, const std::string& words);
};

}  // namespace scene
