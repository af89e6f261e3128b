#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace scene {

// Sound effects synthesised in code.
class Sounds {
public:
    // A short bright two-note chime for a pressed button.
    static std::shared_ptr<const engine::AudioClip> ButtonChime();
};

}  // namespace scene
