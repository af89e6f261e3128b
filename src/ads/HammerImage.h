#pragma once

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace engine {
class RectTransform;
}

namespace ads {

// The hammer icon, which swings while a hammer is armed.
class HammerImage : public engine::Component {
public:
    // This object's rectangle, taken when it wakes.
    engine::RectTransform* rect = nullptr;
    // The running swing.
    engine::Sequence myseq;

    void Awake() override;
    // Sets the icon upright and swings it to 40 degrees and back, without end.
    void StartHammer();
    // Ends the swing, leaving the icon where it is.
    void StopHammer();
};

}  // namespace ads
