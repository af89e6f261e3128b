/*
 * Adds a looping audio source and then the sound manager to one object, and fills the manager's
 * clip fields from the sound bank before handing it back. The clips are assigned after the manager
 * has been added, so they are not yet set while it is being added.
 */
#include "scene/SoundBuilder.h"

#include "assets/SoundBank.h"
#include "audio/SoundManager.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"

namespace scene {

audio::SoundManager& SoundBuilder::Build(engine::GameObject& services) {
    // The sound manager finds its source when it is added, so the source comes first.
    auto& speaker = services.AddComponent<engine::AudioSource>();
    speaker.SetLoop(true);
    auto& sounds = services.AddComponent<audio::SoundManager>();
    sounds.rotateCube = assets::SoundBank::Turn();
    sounds.correctBlock = assets::SoundBank::Place();
    sounds.deniedBlock = assets::SoundBank::Refuse();
    sounds.clearSide = assets::SoundBank::Clear();
    sounds.buttonSound = assets::SoundBank::Button();
    sounds.homeBGM = assets::SoundBank::HomeMusic();
    // The bank counts the game tracks from 0, the fields from 1.
    sounds.gameBGM1 = assets::SoundBank::GameMusic(0);
    sounds.gameBGM2 = assets::SoundBank::GameMusic(1);
    sounds.gameBGM3 = assets::SoundBank::GameMusic(2);
    return sounds;
}

}  // namespace scene
