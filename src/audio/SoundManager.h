#pragma once

#include "engine/Component.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace audio {

// Music and sound effects of the game through the one audio source of its own object. Music follows the
// music setting and the screen shown, changing only in the per-frame check and at set-up; effects follow
// the effects setting. The fade it starts is never cancelled, so overlapping switches share the volume.
class SoundManager : public engine::Component {
public:
    std::shared_ptr<const engine::AudioClip> rotateCube;
    std::shared_ptr<const engine::AudioClip> correctBlock;
    std::shared_ptr<const engine::AudioClip> deniedBlock;
    std::shared_ptr<const engine::AudioClip> clearSide;
    std::shared_ptr<const engine::AudioClip> buttonSound;
    std::shared_ptr<const engine::AudioClip> homeBGM;
    std::shared_ptr<const engine::AudioClip> gameBGM1;
    std::shared_ptr<const engine::AudioClip> gameBGM2;
    std::shared_ptr<const engine::AudioClip> gameBGM3;
    engine::AudioSource* sfxPlayer = nullptr;
    bool bgmState = true;
    bool isHome = true;
    // The screen flow's isHome; while there is no screen flow (null) the game screen counts as shown.
    const bool* sceneIsHome = nullptr;

    // Finds the audio source, which must be added to the object before this component.
    void Awake() override;
    // Starts the music of the screen shown.
    void Start() override;
    // Applies a change of the music setting or of the screen shown.
    void Update() override;

    // The sound of a turn of the cube, at half the source's volume.
    void PlayRotateCube();
    // The sound of a refused drop.
    void PlayDeniedBlock();
    // The sound of a placed figure.
    void PlayCorrenctBlock();
    // The sound of a cleared face.
    void PlayClearSide();
    // The sound of an interface button.
    void PlayButtonSound();

    // Fades the music out over 1 s and the home clip in over the next 2 s; nothing while music is off.
    void PlayHomeBGM();
    // Fades the music out over 1 s and restarts the game tracks under the fade-in; nothing while music is off.
    void PlayGameBGM();
    // Plays the home clip from its start.
    void StartHomeBGM();
    // After 1 s, plays random game tracks back to back while music is on and the game screen was chosen.
    engine::Routine StartGameBGM();
    // Lets go of the samples of every piece of music but `kept` (a piece still sounding keeps playing:
    // the output holds what it plays).
    void ReleaseMusicBut(const std::shared_ptr<const engine::AudioClip>& kept);
    // Silences the source, music and all.
    void StopBGM();

private:
    bool SceneIsHome() const { return sceneIsHome && *sceneIsHome; }
    void PlayEffect(const std::shared_ptr<const engine::AudioClip>& clip, float volumeScale);
    void PlayScreenMusic();
    void StartFade();
    // Starts making the pieces on workers in the next frame (a later call replaces an earlier one not yet run).
    void PrepareFromNextFrame(std::vector<std::shared_ptr<const engine::AudioClip>> music);
    // Starts making the clips on workers in the next frame.
    engine::Routine PrepareNextFrame(std::vector<std::shared_ptr<const engine::AudioClip>> clips);
};

}  // namespace audio
