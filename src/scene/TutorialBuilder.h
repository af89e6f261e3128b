#pragma once

namespace engine {
class GameObject;
class Scene;
class Text;
class Transform;
}  // namespace engine
namespace play {
class GameController;
}

namespace scene {

// Builds the tutorial of the first game: its pieces on the play screen, the pointers that show what to do and
// the hints that move them as the player drops figures and turns the cube.
class TutorialBuilder {
public:
    // The tutorial's pieces: the instruction line, the finish banner, the pointing hand, the arrow, the figure
    // that follows the hand and the holder of the hammer images.
    struct Pieces {
        engine::Text& text;
        engine::Text& finishText;
        engine::GameObject& finger;
        engine::GameObject& arrow;
        engine::GameObject& figure;
        engine::GameObject& hammers;
    };

    // Builds the pieces under the play screen's root `ui`, the instruction line under the figure slots of
    // `figurePanel`; the lines and the figure stay hidden and the pointers take a size of (0, 0) until the
    // tutorial shows them.
    static Pieces BuildPieces(engine::Scene& scene, engine::Transform& ui, engine::Transform& figurePanel);

    // Gives the pieces their motion, hands them to the play loop and adds the hints to the play loop's object,
    // registered on the drops, the turns and the play loop's tutorial events; `controller` must know its cube
    // and its drop area already.
    static void BuildHints(play::GameController& controller, const Pieces& pieces);
};

}  // namespace scene
