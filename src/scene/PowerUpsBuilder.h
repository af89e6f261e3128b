#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace scene {

class UiKit;

// Builds the hammer and refresh buttons at the top of the game screen, each with its icon, its
// counter of what is left of the game's two and a shade with the seconds left while it cools down, and
// later hands them, the hammer marks, the figure panel and an error panel to the advert controller.
class PowerUpsBuilder {
public:
    // Adds the two buttons to the game panel `game`; the play loop must already be built.
    static void Build(engine::Scene& scene, const UiKit& kit, engine::Transform& game);
    // Once the advert controller is built: makes the error panel over everything on `canvas` and sets the
    // references between the controller, the buttons and the board.
    static void Connect(engine::Scene& scene, const UiKit& kit, engine::Transform& canvas);

private:
    // The line that tells what an armed hammer does, hidden, on the figure panel.
    static engine::GameObject& ArmedLine(engine::Scene& scene, engine::Transform& figurePanel);
};

}  // namespace scene
