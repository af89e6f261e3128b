/*
 * Plays music and effects through one shared audio source, chosen by the saved settings and the
 * screen shown. Update compares both with the values last applied and acts on a difference, so
 * nobody has to report a change. Switching music starts a volume fade and delays the new clip by
 * the length of the fade-out, so the swap falls where the fade reaches silence. The game screen
 * then runs a routine that picks track after track, while the home screen starts a single clip.
 */
#include "audio/SoundManager.h"

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "state/GameState.h"

namespace audio {
namespace {
constexpr float kFadeOut = 1.0f;
constexpr float kFadeIn = 2.0f;
constexpr float kRotateScale = 0.5f;
constexpr float kEffectScale = 0.3f;
constexpr const char* kGameRoutine = "StartGameBGM";
constexpr const char* kPrepareRoutine = "PrepareMusic";
constexpr const char* kEffectsRoutine = "PrepareEffects";
}  // namespace

void SoundManager::Awake() { sfxPlayer = GetComponent<engine::AudioSource>(); }

void SoundManager::Start() {
    // Recorded first, because PlayScreenMusic chooses by this member.
    isHome = SceneIsHome();
    PlayScreenMusic();
    // Runs under its own routine name, so a music switch that replaces the pending music
    // preparation leaves the effects' preparation alone.
    StartRoutine(kEffectsRoutine, PrepareNextFrame({rotateCube, correctBlock, deniedBlock, clearSide, buttonSound}));
}

void SoundManager::Update() {
    const bool musicOn = state::GameState::BgmState();
    // bgmState holds the setting last acted on, so stopping or starting happens once per change
    // and not in every frame.
    if (!musicOn && bgmState) {
        bgmState = false;
        StopBGM();
    } else if (musicOn && !bgmState) {
        bgmState = true;
        if (SceneIsHome())
            PlayHomeBGM();
        else
            PlayGameBGM();
    }
    if (isHome != SceneIsHome()) {
        isHome = SceneIsHome();
        PlayScreenMusic();
    }
}

void SoundManager::PlayRotateCube() { PlayEffect(rotateCube, kRotateScale); }

void SoundManager::PlayDeniedBlock() { PlayEffect(deniedBlock, kEffectScale); }

void SoundManager::PlayCorrenctBlock() { PlayEffect(correctBlock, kEffectScale); }

void SoundManager::PlayClearSide() { PlayEffect(clearSide, kEffectScale); }

void SoundManager::PlayButtonSound() { PlayEffect(buttonSound, kEffectScale); }

void SoundManager::PlayHomeBGM() {
    if (!state::GameState::BgmState()) return;
    StartFade();
    // Music is made when it is wanted, on workers while the old music fades out, and the rest let go.
    ReleaseMusicBut(homeBGM);
    PrepareFromNextFrame({homeBGM});
    Invoke("StartHomeBGM", kFadeOut, [this] { StartHomeBGM(); });
}

void SoundManager::PlayGameBGM() {
    if (!state::GameState::BgmState()) return;
    StartFade();
    PrepareFromNextFrame({gameBGM1, gameBGM2, gameBGM3});
    // An earlier loop may still be asleep for the length of its track; left running, it would wake
    // and change the clip under the new loop.
    StopRoutine(kGameRoutine);
    StartRoutine(kGameRoutine, StartGameBGM());
}

void SoundManager::StartHomeBGM() {
    if (!sfxPlayer) return;
    sfxPlayer->SetClip(homeBGM);
    sfxPlayer->Play();
}

engine::Routine SoundManager::StartGameBGM() {
    co_await engine::WaitSeconds{kFadeOut};
    // Tested between tracks only: after a switch to the home screen the routine sleeps on until
    // its track's length has passed, then ends without touching the source.
    while (state::GameState::BgmState() && !isHome && sfxPlayer) {
        // These copies live in the routine across the wait, so the reference to the chosen track
        // stays valid even if the public members are reassigned.
        const std::shared_ptr<const engine::AudioClip> tracks[] = {gameBGM1, gameBGM2, gameBGM3};
        // Each draw is independent, so the same track can come twice in a row.
        const auto& track = tracks[engine::Random::Range(0, 3)];
        ReleaseMusicBut(track);
        sfxPlayer->SetClip(track);
        sfxPlayer->Play();
        co_await engine::WaitSeconds{track ? track->Length() : 0.0f};
    }
}

void SoundManager::PrepareFromNextFrame(std::vector<std::shared_ptr<const engine::AudioClip>> music) {
    StopRoutine(kPrepareRoutine);
    StartRoutine(kPrepareRoutine, PrepareNextFrame(std::move(music)));
}

engine::Routine SoundManager::PrepareNextFrame(std::vector<std::shared_ptr<const engine::AudioClip>> clips) {
    // Making them never competes with the drawing of the frame that asked for them: the first frame above all.
    co_await engine::NextFrame{};
    for (const auto& clip : clips)
        if (clip) clip->Prepare();
}

void SoundManager::ReleaseMusicBut(const std::shared_ptr<const engine::AudioClip>& kept) {
    // Pieces are compared by pointer and null ones skipped; a null `kept` releases every piece
    // that is set.
    for (const auto& music : {homeBGM, gameBGM1, gameBGM2, gameBGM3})
        if (music && music != kept) music->Release();
}

void SoundManager::StopBGM() {
    if (sfxPlayer) sfxPlayer->Stop();
}

void SoundManager::PlayEffect(const std::shared_ptr<const engine::AudioClip>& clip, float volumeScale) {
    if (state::GameState::EffectState() && sfxPlayer) sfxPlayer->PlayOneShot(clip, volumeScale);
}

void SoundManager::PlayScreenMusic() {
    if (isHome)
        PlayHomeBGM();
    else
        PlayGameBGM();
}

void SoundManager::StartFade() {
    engine::AudioSource* source = sfxPlayer;
    if (!source) return;
    auto volume = [source] { return source->Volume(); };
    auto setVolume = [source](float value) { source->SetVolume(value); };
    // The second tween runs after the first: down to 0 in 1 s, then up to 1 in 2 s. The end value
    // is fixed, so a source volume set elsewhere is not restored.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Float(volume, setVolume, 0.0f, kFadeOut, source))
        .Append(engine::Tweens::Float(volume, setVolume, 1.0f, kFadeIn, source));
}

}  // namespace audio
