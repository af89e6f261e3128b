#pragma once

#include "engine/Component.h"

namespace board {

// Paints its object's renderer opaque black once before the first frame (backdrops behind the cube).
class FillBlank : public engine::Component {
public:
    void Start() override;
};

}  // namespace board
