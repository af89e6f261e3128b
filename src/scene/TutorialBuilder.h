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

// Builds the tutorial of the first game: its pieces on the play screen, and the hints that move them as the
// player drops figures and turns the cube.
class TutorialBuilder {
public:
    // The tutorial's pieces: the instruction line, the pointing finger, the arrow and the extra figure.
    struct Pieces {
        engine::Text& text;
        engine::GameObject& finger;
        engine::GameObject& arrow;
        engine::GameObject& figure;
    };

    // Builds the pieces under the play screen's root `ui`; the line and the figure stay hidden until the
    // tutorial shows them.
    static Pieces BuildPieces(engine::Scene& scene, engine::Transform& ui);

    // Gives the pieces their motion and adds the hints to the play loop's object, registered on the drops and
    // the turns; `controller` must know its cube already.
    static void BuildHints(play::GameController& controller, const Pieces& pieces);
};

}  // namespace scene
