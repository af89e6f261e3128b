#pragma once

#include "engine/Component.h"
#include "engine/ScreenSizeWatch.h"

#include <glm/vec2.hpp>

#include <array>

namespace play {

class FigureController;

// Lays the three figure slots out at their first frame and again whenever the screen's size changes, exactly
// as a game started at that size lays them out (a resize on the home screen happens before their first frame).
class SlotLayout : public engine::Component {
public:
    // The slots, left to right (scene references).
    std::array<FigureController*, 3> slots{};
    // Where slot `index` (0 to 2) rests for the screen as it is now; the scene's layout knows it (a scene reference).
    glm::vec2 (*restPosition)(int index) = nullptr;

    void Start() override;
    void Update() override;

private:
    void Apply();

    engine::ScreenSizeWatch size;
};

}  // namespace play
