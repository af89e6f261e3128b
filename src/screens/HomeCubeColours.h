#pragma once

#include "engine/Component.h"

#include <array>
#include <utility>

namespace board {
class Block;
}

namespace screens {

class SceneManager;

// Dresses the idle cube of the home screen with a few coloured blocks, so that the first screen shows what the
// game is about. Only the drawing changes: the board stays empty, and the blocks are drawn from the board again
// as soon as the home screen is left.
class HomeCubeColours : public engine::Component {
public:
    // The dressed blocks, each with its colour index: spread over every face, so that the spinning cube always
    // shows some.
    static constexpr std::array<std::pair<int, int>, 14> kDress{{{0, 1},  {5, 3},  {10, 5}, {15, 2},
                                                                  {19, 4}, {23, 6}, {24, 6}, {27, 7},
                                                                  {31, 1}, {35, 3}, {38, 2}, {44, 5},
                                                                  {50, 7}, {55, 4}}};

    // Scene references.
    board::Block* block = nullptr;
    SceneManager* flow = nullptr;

    void Update() override;

    // True while the dress is drawn.
    bool Dressed() const { return dressed; }

private:
    bool dressed = false;
};

}  // namespace screens
