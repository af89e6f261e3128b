#pragma once

#include "engine/Component.h"
#include "engine/Scene.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <vector>

namespace audio {
class SoundManager;
}
namespace board {
class Block;
class Brick;
class NumberedBrick;
struct ThemePreset;
}  // namespace board
namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace rotation {
class Cube;
}
namespace screens {
class GameOverPopup;
class ScoreText;
}  // namespace screens
namespace tutorial {
class TutorialArrow;
class TutorialFinger;
}  // namespace tutorial
namespace services {
class PlayServiceController;
}  // namespace services

namespace play {

class FigureController;

// Runs one game on the play screen: offers three figures from a pool of brick visuals whenever the slots
// are empty, places or refuses a released figure on the front face, ends the game when nothing fits, and
// resets everything for the next game. It also keeps the square drop area sized for the screen.
class GameController : public engine::Component {
public:
    // Scene references.
    std::array<FigureController*, 3> figureControllers{};
    engine::Prefab brickTemplate;
    engine::RectTransform* fieldTransform = nullptr;
    engine::Transform* brickPoolParent = nullptr;
    board::Block* block = nullptr;
    rotation::Cube* cube = nullptr;
    engine::GameObject* UI = nullptr;
    screens::GameOverPopup* gameOverPopup = nullptr;
    screens::ScoreText* blockScoreText = nullptr;
    engine::GameObject* tutorialFinishText = nullptr;
    std::shared_ptr<const board::ThemePreset> theme;
    services::PlayServiceController* gpgsController = nullptr;
    engine::Transform* trfScore = nullptr;
    engine::GameObject* ContinueButton = nullptr;
    audio::SoundManager* soundManager = nullptr;
    engine::GameObject* LeftRotationButton = nullptr;
    engine::GameObject* RightRotationButton = nullptr;
    engine::GameObject* tutorialFigure = nullptr;
    engine::Text* tutorialText = nullptr;
    tutorial::TutorialFinger* tutorialFinger = nullptr;
    tutorial::TutorialArrow* tutorialArrow = nullptr;

    // The figure index offered in each slot; -1 once that slot's figure was placed.
    std::vector<int> figures;

    void Start() override;
    void Update() override;

    // Fills the pool with 100 idle bricks.
    void SetBrickPool();
    // Hands out an idle brick, activated; the pool grows by one when every brick is out.
    board::NumberedBrick& PopBrick();
    // Returns a brick to the pool, keeping its world position.
    void OffBrick(board::Brick& brick);
    // Sizes the drop area for the screen: 715 units at 9:16 or wider, less on narrower screens.
    void ChangeScreen();
    // Offers three figures, pairwise different in shape index and colour, then tests for game over.
    void SpawnNewFigures();
    // Builds one figure in one slot.
    void SpawnFigure(FigureController& slot, int figureIndex, float rotation, int colorIndex);
    // Ends the game when no offered figure fits anywhere and no face waits to be cleared.
    void CheckFinish();
    // Timed routine: the game-over popup 3 s after the game ended.
    engine::Routine DisplayGameOver();
    // Abandons the game for the home screen and leaves a fresh board behind.
    void EndGame();
    // Starts a fresh game.
    void ResetGame();
    // Feedback for a placed figure.
    void IsSuccess();
    // The sound of a refused drop.
    void IsFail();

    // Places the released figure on the front face when every brick lands on a free cell of one connected
    // group; otherwise refuses it with a sound and changes nothing.
    void FigureOnPointerUp(FigureController& figureController);
    // The view cell of a brick: the cell whose lower-left corner is nearest the brick's lower-left corner.
    glm::ivec2 BrickPositionToCoords(glm::vec3 position, glm::vec2 pivot) const;
    // The world position of a point in view coordinates of the drop area.
    glm::vec2 CoordsToBrickPosition(glm::vec2 pivot) const;
    // True when the cells form one 4-connected group of `brickCount` cells.
    bool IsConnect(const std::vector<glm::ivec2>& coord, int brickCount);
    // The size of the group around `currentPos` among the marked cells of `table`.
    int ConnectCount(glm::ivec2 currentPos);

    // Tutorial steps; the tutorial script fills them in, and until then the first run is a normal game.
    void DoTutorial() {}
    void SpawnTutorialFigures() {}
    void SpawnTutorialFigure(int /*figureIndex*/, float /*rotation*/, int /*colorIndex*/) {}
    void PlayText() {}
    // Marks the tutorial finished and clears what it left on the board.
    void FinishTutorial();

    // Every brick ever made, in creation order.
    const std::vector<board::NumberedBrick*>& Pool() const { return poolBrickList; }

private:
    // The drop area's lower-left corner and the size of one of its 4 x 4 cells, in world space.
    struct Grid {
        glm::vec2 origin;
        glm::vec2 cell;
    };
    Grid FieldGrid() const;

    std::array<std::array<int, 4>, 4> table{};
    float originWidth = 0.0f;
    float originHeight = 0.0f;
    std::vector<board::NumberedBrick*> poolBrickList;
};

}  // namespace play
