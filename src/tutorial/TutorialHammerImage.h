#pragma once

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace engine {
class RectTransform;
}

namespace tutorial {

// One hammer image of the tutorial's hammer step: it swings 40 degrees and back, once every 1.4 s, from the
// moment it is made until it is destroyed.
class TutorialHammerImage : public engine::Component {
public:
    // This object's rectangle, taken once before the first frame.
    engine::RectTransform* rect = nullptr;
    // The running swing.
    engine::Sequence myseq;

    void Start() override;
};

}  // namespace tutorial
