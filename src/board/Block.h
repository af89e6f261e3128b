#pragma once

#include "board/CellGrid.h"
#include "engine/Component.h"
#include "engine/MaterialProperties.h"

#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Texture;
}  // namespace engine

namespace audio {
class SoundManager;
}
namespace services {
class PlayServiceController;
}

namespace board {

class TutorialPreset;
struct ThemePreset;

// The cube board in the scene: it owns the cells and block tables (CellGrid) and draws each of the 56
// block objects filled in its theme colour, free or dissolving, and the hammer markers. Every change of a
// cell goes through it. It never turns the cube: the clearing sequence is started by its listeners.
class Block : public engine::Component {
public:
    // Scene references, set by the scene builder before the first frame.
    // The 56 block objects in block-table order; each has a body renderer, child 0 a glow layer with an
    // animator that has the trigger "Die", child 1 a dissolve layer whose own child 0 also renders.
    std::vector<engine::GameObject*> BlockArray;
    std::shared_ptr<const ThemePreset> theme;
    // Emission maps of a filled and of a free block.
    std::shared_ptr<const engine::Texture> FillTexture;
    std::shared_ptr<const engine::Texture> EmptyTexture;
    // The hammer markers: their parent and one marker per front-face cell, entry 4x + y.
    engine::GameObject* RemoveEffectmom = nullptr;
    std::array<engine::GameObject*, 16> RemoveEffect{};
    // The hammer hit effect.
    engine::GameObject* BombRemoveEffect = nullptr;
    // Set by the play loop at the start of a game; the board does not read it.
    glm::vec2 fieldCenter{0.0f};
    // The front face's in-plane angle (0, 90, 180 or 270) for the hammer markers; the scene hands in the
    // cube's. Without it the face counts as upright.
    std::function<int()> frontAngle;
    services::PlayServiceController* playServiceController = nullptr;
    audio::SoundManager* soundManager = nullptr;
    // The effect of a face being cleared.
    std::vector<engine::ParticleSystem*> emptyEffect;
    // Faces found full by the last EmptySide.
    int fullSideNum = 0;

    Block();

    // The cells and block tables.
    const CellGrid& Cells() const { return grid; }

    // Gives the cell and every other cell of its block the colour index and redraws the block; returns 0.
    int Fill(int side, int x, int y, int colorIndex);
    // Frees the whole board and draws every block free.
    void Initialize();
    // The hammer hit on cell (x, y) of the front face `side` (board coordinates): the hit effect plays at the
    // cell's marker and the whole block of the cell becomes free.
    void RemoveCell(int side, int x, int y);
    // True when all 16 cells of the face are filled.
    bool CheckSide(int side) const { return grid.CheckSide(side); }
    // Marks every full face, counts it, has the listeners start the clearing sequence and returns 16 x k x k
    // for k faces.
    int EmptySide();
    // Raised by EmptySide once it has marked full faces, before it counts them: the clearing sequence
    // starts here, its first step at once.
    engine::Signal<void()>& FullFaces() { return fullFaces; }
    // Empties face `side` with the dissolve effect; returns 0.
    int EmptyDissolve(int side);
    // Timed routine: the dissolve of one cell's block, redrawn free 0.75 s later.
    engine::Routine DissolveMaterial(int side, int x, int y);
    // Empties face `side` at once, with no score and no turn; returns 0.
    int Empty(int side);
    // Shows the hammer markers over the filled cells of the front face, upright on screen.
    void CheckSideHammer(int side);
    // Lays a tutorial stage's board pattern on the face at the front, for the cube's turn at that moment.
    void Tutorial(const TutorialPreset& preset);
    // True when the figure still fits somewhere on the cube.
    bool CanPlaceFigure(int figureIndex) const { return grid.CanPlaceFigure(figureIndex); }
    // Draws block `block` as if it held `colorIndex` (0 free), leaving its cells as they are; the next Fill of one
    // of its cells draws it from the cells again.
    void Redraw(int block, int colorIndex);

private:
    // Reads a renderer's values into the scratch block, lets `change` edit them and writes them back.
    void Set(engine::GameObject& object, const std::function<void(engine::MaterialProperties&)>& change);

    CellGrid grid;
    engine::MaterialProperties propertyBlock;
    engine::Signal<void()> fullFaces;
};

}  // namespace board
