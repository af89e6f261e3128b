#pragma once

namespace audio {
class SoundManager;
}
namespace engine {
class GameObject;
}

namespace scene {

// Builds the game's sound: the looping audio source and the sound manager that plays the music and the
// effects of the game's clips through it.
class SoundBuilder {
public:
    // Adds both to the scene's services object `services` and returns the sound manager.
    static audio::SoundManager& Build(engine::GameObject& services);
};

}  // namespace scene
