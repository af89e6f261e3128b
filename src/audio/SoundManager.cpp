#include "audio/SoundManager.h"

namespace audio {

void SoundManager::PlayCorrenctBlock() {}

void SoundManager::PlayDeniedBlock() {}

}  // namespace audio
