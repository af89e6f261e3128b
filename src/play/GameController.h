#pragma once

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Signal.h"
#include "play/TutorialStage.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <optional>
#include <span>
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
namespace services {
class PlayServiceController;
}  // namespace services

namespace play {

class FigureController;

// Runs one game on the play screen: offers three figures from a pool of brick visuals whenever the slots
// are empty, places or refuses a released figure on the front face, ends the game when nothing fits, and
// resets everything for the next game. It also keeps the square drop area sized for the screen. What the
// floating score and the tutorial make of a drop they learn from its events.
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
    // The game-over popup's panel, hidden at set-up and shown 3 s after the game ended.
    engine::GameObject* gameOverPanel = nullptr;
    // The tutorial's banner, played by PlayText.
    engine::Text* tutorialFinishText = nullptr;
    // The tutorial's instruction line.
    engine::Text* tutorialText = nullptr;
    // The extra figure the tutorial's finger drags; SpawnTutorialFigure builds its bricks.
    engine::RectTransform* tutorialFigure = nullptr;
    std::shared_ptr<const board::ThemePreset> theme;
    services::PlayServiceController* gpgsController = nullptr;
    engine::Transform* trfScore = nullptr;
    engine::GameObject* ContinueButton = nullptr;
    audio::SoundManager* soundManager = nullptr;
    engine::GameObject* LeftRotationButton = nullptr;
    engine::GameObject* RightRotationButton = nullptr;
    // The tutorial's stages, stage 0 first (tutorial::TutorialStages); reaching the last one ends the tutorial.
    std::span<const TutorialStage> tutorialStages;

    // Where the held figure would land if it were released now, as the drop itself would judge it.
    struct Preview {
        bool accepted = false;
        // The board cells of the front face under the bricks that lie over it, in brick order: for an accepted
        // drop exactly the cells it would fill.
        std::vector<glm::ivec2> cells;
        // The same cells in view coordinates.
        std::vector<glm::ivec2> viewCells;
        // The front face the cells belong to.
        int face = 0;
        // The colour index of the held figure.
        int colorIndex = 0;
    };

    // The figure index offered in each slot; -1 once that slot's figure was placed.
    std::vector<int> figures;
    // The tutorial figure: its bricks, shape index and colour index.
    std::vector<board::NumberedBrick*> tutorialFigureBricks;
    int tutorialFigureIndex = 0;
    int tutorialColorIndex = 0;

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
    // The drop area's side for the screen as it is now, in interface units.
    static float FieldSide();
    // Offers three figures, pairwise different in shape index and colour (OfferDraw), then tests for game over.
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
    // The continue: the face at the front is emptied and the same game goes on.
    void ContinueGame();
    // Feedback for a placed figure.
    void IsSuccess();
    // The sound of a refused drop.
    void IsFail();

    // Places the released figure on the front face when every brick lands on a free cell of one connected
    // group (board::Placement); otherwise refuses it with a sound and changes nothing.
    void FigureOnPointerUp(FigureController& figureController);
    // The landing of the held figure, worked out again every frame; empty while no figure is held or none of its
    // bricks lies over the front face.
    const std::optional<Preview>& LandingPreview() const { return preview; }
    // Works the landing out now, for the figure of `slot` where it is.
    std::optional<Preview> PreviewOf(const FigureController& slot) const;
    // The view cell of a brick: the cell whose lower-left corner is nearest the brick's lower-left corner.
    glm::ivec2 BrickPositionToCoords(glm::vec3 position, glm::vec2 pivot) const;
    // The world position of a point in view coordinates of the drop area.
    glm::vec2 CoordsToBrickPosition(glm::vec2 pivot) const;

    // Raised when a released figure's first brick lies on the front face `face`, before the drop is tested; the
    // drop is ignored, without a sound, when a listener answers Stop.
    engine::Signal<engine::Verdict(int face)> dropAimed;
    // Raised when a released figure is refused, with the view cells its bricks would have covered.
    engine::Signal<void(const std::vector<glm::ivec2>& cells)> refused;
    // Raised after a figure was placed, with its points and the world point of the middle of its bounding box.
    engine::Signal<void(int points, glm::vec2 centre)> scored;
    // Raised after a placement was scored, before full faces are looked for; a listener answers Stop when it has
    // dealt the slots anew, which ends the drop there.
    engine::Signal<engine::Verdict()> placed;
    // Raised after a placement once its slot is empty and at rest, with the bonus of the faces it filled (0 for
    // none); while a listener answers Stop the figures are dealt elsewhere, so the play loop offers none and
    // leaves the game-over test alone.
    engine::Signal<engine::Verdict(int bonus)> slotEmptied;
    // Raised once set-up has dealt the first figures of a normal game (not the tutorial's).
    engine::Signal<void()> started;
    // Raised when a placement has been dealt with whole: the board, the score and the
    // offer are as the next drop finds them (new figures dealt, the game-over test run).
    engine::Signal<void()> dropEnded;
    // Raised when the game has just ended because nothing fits any more, as the spin begins.
    engine::Signal<void()> gameEnded;
    // Raised every frame the play loop runs while the game is ended.
    engine::Signal<void()> endedFrame;
    // Raised by ResetGame while the finished game's counts go back to none, before the new game's figures are dealt:
    // the power-ups go back to none here, under their own rule.
    engine::Signal<void()> gameReset;
    // Raised with the stage as a tutorial stage's set-up begins, so that the last stage's pointers go and this
    // one's appear; and with GameState::kTutorialStages when the tutorial ends, so that its hammer images go.
    engine::Signal<void(int stage)> tutorialStage;

    // The name of the delayed call by which a tutorial clear sets up the next stage.
    static constexpr const char* kDoTutorialCall = "DoTutorial";

    // Prepares the tutorial's current stage: applies its row of tutorialStages (SetUpStage) and deals its figures;
    // at the last stage it ends the tutorial instead; once the tutorial is finished, nothing.
    void DoTutorial();
    // Lays out one tutorial stage: its rotation buttons, board, turn permissions and instruction line.
    void SetUpStage(const TutorialStage& stage);
    // Fills the slots with the figures the current stage deals at exactly the current tutorial value, and builds
    // the tutorial figure to match; nothing once the tutorial is finished.
    void SpawnTutorialFigures();
    // Builds the tutorial figure from the pool: shape `figureIndex` turned `rotation` degrees in colour
    // `colorIndex`, drawn see-through.
    void SpawnTutorialFigure(int figureIndex, float rotation, int colorIndex);
    // Ends the tutorial: a pending stage set-up is cancelled, the board emptied, the score reset, the hammer
    // images taken away and the banner played.
    void FinishTutorial();
    // Plays the banner that follows the tutorial.
    void PlayText();

    // Every brick ever made, in creation order.
    const std::vector<board::NumberedBrick*>& Pool() const { return poolBrickList; }

private:
    // The drop area's lower-left corner and the size of one of its 4 x 4 cells, in world space.
    struct Grid {
        glm::vec2 origin;
        glm::vec2 cell;
    };
    Grid FieldGrid() const;
    // The view cells under the slot's bricks, in brick order.
    std::vector<glm::ivec2> ViewCellsOf(const FigureController& slot) const;
    // The row of the stage (integer part) of tutorial value `value`; none once the tutorial is finished.
    const TutorialStage* TutorialStageOf(float value) const;

    float originWidth = 0.0f;
    float originHeight = 0.0f;
    std::optional<Preview> preview;
    std::vector<board::NumberedBrick*> poolBrickList;
};

}  // namespace play
