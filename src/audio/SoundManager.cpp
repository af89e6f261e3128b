#include "audio/SoundManager.h"

namespace audio {

void SoundManager::PlayCorrenctBlock() {}

void SoundManager::PlayDeniedBlock() {}

void SoundManager::PlayRotateCube() {}

void SoundManager::PlayClearSide() {}

}  // namespace audio
