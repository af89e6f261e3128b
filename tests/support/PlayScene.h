#pragma once

#include "engine/Engine.h"
#include "headless/HeadlessBackend.h"
#include "headless/ScriptRunner.h"
#include "scene/GameScene.h"
#include "support/ScreenSize.h"
#include "support/TempFolder.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace board {
class Block;
}
namespace play {
class FigureController;
class GameController;
}  // namespace play

namespace play_testing {

// A cell of the front face in view coordinates: column from the left, row from the bottom.
using ViewCell = std::pair<int, int>;

// The whole game scene on the headless backend at one screen size, with a data folder of its own, fresh
// analytics and a script runner. It is run past its first frame and, unless asked to stay on the home screen, through the
// play button into a game, so that the play loop has set itself up and offered figures.
// Tests drive it through the runner's pointer and developer commands, as a player and QA would.
class PlayScene {
public:
    // Where the scene is left when the constructor returns. Playing and Home finish the tutorial once the first
    // frame has run, so that the play button starts a normal game; FirstRun stays on the home screen and leaves the
    // tutorial as the data folder holds it (to come, in a fresh one).
    enum class Start { Playing, Home, FirstRun };

    // With `dataFolder` the scene uses that folder (and its settings.json, if there is one, over the
    // defaults) instead of a fresh one of its own, which goes with the scene. The game clock reads
    // `clockStart` seconds before the first frame.
    PlayScene(int width, int height, Start start = Start::Playing, std::string dataFolder = {},
              double clockStart = 0.0);
    PlayScene(const PlayScene&) = delete;
    PlayScene& operator=(const PlayScene&) = delete;
    ~PlayScene();

    engine::Engine& Engine() { return *engine; }
    scene::GameScene& Game() { return *game; }
    play::GameController& Controller() { return game->Controller(); }
    board::Block& Board() { return game->Board(); }
    play::FigureController& Slot(int index);

    // Runs one script line; a line the runner refuses fails the test where it is called from.
    void Run(const std::string& line);
    // Runs one script line and gives the runner's refusal, if any: for tests of what the runner refuses.
    std::optional<std::string> Execute(const std::string& line) { return runner->Execute(line); }
    void Frames(int count) { Run("frames " + std::to_string(count)); }
    nlohmann::json State() const { return runner->State(); }
    // What the script's `locate NAME` answers: the object's screen rectangle and whether it is visible.
    nlohmann::json Locate(const std::string& name);
    // The backend, which records what the game asked of the outside world (addresses opened).
    const headless::HeadlessBackend& Backend() const { return backend; }

    // The drop area from its world corners: lower-left corner and the side of one of its 4 x 4 cells.
    glm::vec2 FieldOrigin() const;
    float CellPitch() const;
    // The screen point at the centre of a view cell (cells outside 0-3 lie beyond the area's edges).
    glm::vec2 CellCentre(ViewCell cell) const;
    // The view cell that holds a screen point, from the area's corners alone.
    ViewCell CellUnder(glm::vec2 point) const;

    // The screen centres of a slot's bricks, as the script runner reports them.
    std::vector<glm::vec2> BrickCentres(int slot) const;
    // The screen point of a slot's pivot, where a player presses it.
    glm::vec2 SlotPoint(int slot) const;

    // Presses a slot at its pivot and waits until the figure is lifted; returns the press point.
    glm::vec2 Lift(int slot);
    // Lifts a slot as Lift does, then moves the pointer so that the lower-left point of the bricks' lattice (the
    // smallest x and the smallest y of their centres) lands on the centre of `cell`, and so every brick on a cell
    // centre, wherever the lift pushed the figure to keep it on screen; returns the pointer position.
    glm::vec2 LiftAndAim(int slot, ViewCell cell);
    // Moves the pointer holding a lifted slot so that the lower-left point of its bricks' lattice lands on the
    // centre of `cell`, as LiftAndAim does after its lift; returns the pointer position.
    glm::vec2 Aim(int slot, ViewCell cell);
    // Lets the slot come to rest, offers a figure in it, lifts it, aims its lower-left brick at `cell` and releases
    // it there.
    void Drop(int slot, int figure, int rotation, int colour, ViewCell cell);

    // Fills every block but the eight corners: a single brick still fits, no larger figure does.
    void LeaveOnlyCorners();
    // Ends the game: only the corners left, a pair and a square on offer, and a single dropped on `corner`
    // of the front face, which must be free; then waits for the game-over popup (3 s).
    void PlayLastFigure(ViewCell corner = {0, 0});

    // The cells of the front face (face 2 at rest) holding a colour, from the runner's board state.
    std::set<ViewCell> FilledFrontCells() const;

    // Fills all 16 cells of board face `face` with `colour`.
    void FillFace(int face, int colour);
    // True when no cell of board face `face` holds a colour.
    bool FaceFree(int face);
    // Runs frames until the game clock reaches `time`.
    void RunUntil(double time);

private:
    // Set when the scene made its own data folder.
    std::optional<testing_support::TempFolder> ownFolder;
    std::string folder;
    testing_support::ScreenSize screen;
    headless::HeadlessBackend backend;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<scene::GameScene> game;
    std::ostringstream out;
    std::unique_ptr<headless::ScriptRunner> runner;
};

}  // namespace play_testing
