#pragma once

#include "engine/Component.h"
#include "engine/ScreenSizeWatch.h"

#include <array>

namespace play {
class FigureController;
}

namespace scene {

// Lays the three figure slots out at their first frame and again whenever the screen's size changes, exactly
// as a game started at that size lays them out (a resize on the home screen happens before their first frame).
class SlotLayout : public engine::Component {
public:
    // The slots, left to right (scene references).
    std::array<play::FigureController*, 3> slots{};

    void Start() override;
    void Update() override;

private:
    void Apply();

    engine::ScreenSizeWatch size;
};

}  // namespace scene
