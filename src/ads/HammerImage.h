#pragma once

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace engine {
class RectTransform;
}

namespace ads {

// A hammer image that swings 40 degrees and back, once every 1.4 s: the power-up's icon while a hammer is armed,
// and each of the tutorial's hammers from the moment it is made until it goes.
class HammerImage : public engine::Component {
public:
    // This object's rectangle, taken when it wakes.
    engine::RectTransform* rect = nullptr;
    // The running swing.
    engine::Sequence myseq;
    // True for an image that swings from its first frame on (the tutorial's), rather than when told.
    bool swingsFromStart = false;

    void Awake() override;
    // Starts the swing of an image that swings from its first frame on.
    void Start() override;
    // Sets the icon upright and swings it to 40 degrees and back, without end.
    void StartHammer();
    // Ends the swing, leaving the icon where it is.
    void StopHammer();
};

}  // namespace ads
