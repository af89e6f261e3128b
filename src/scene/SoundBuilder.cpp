#include "scene/SoundBuilder.h"

#include "audio/SoundManager.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "scene/SoundBank.h"

namespace scene {

audio::SoundManager& SoundBuilder::Build(engine::GameObject& services) {
    // The sound manager finds its source when it is added, so the source comes first.
    auto& speaker = services.AddComponent<engine::AudioSource>();
    speaker.SetLoop(true);
    auto& sounds = services.AddComponent<audio::SoundManager>();
    sounds.rotateCube = SoundBank::Turn();
    sounds.correctBlock = SoundBank::Place();
    sounds.deniedBlock = SoundBank::Refuse();
    sounds.clearSide = SoundBank::Clear();
    sounds.buttonSound = SoundBank::Button();
    sounds.homeBGM = SoundBank::HomeMusic();
    sounds.gameBGM1 = SoundBank::GameMusic(0);
    sounds.gameBGM2 = SoundBank::GameMusic(1);
    sounds.gameBGM3 = SoundBank::GameMusic(2);
    return sounds;
}

}  // namespace scene
