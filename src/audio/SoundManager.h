#pragma once

#include "engine/Component.h"

namespace audio {

// Music and sound effects of the game. The clips and their playing come with the sound manager; until then
// the game's calls are silent.
class SoundManager : public engine::Component {
public:
    // The sound of a placed figure.
    void PlayCorrenctBlock();
    // The sound of a refused drop.
    void PlayDeniedBlock();
    // The sound of a turn of the cube.
    void PlayRotateCube();
    // The sound of a cleared face.
    void PlayClearSide();
};

}  // namespace audio
