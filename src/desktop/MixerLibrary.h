#pragma once

#include <SDL_mixer.h>

#include <string>

namespace desktop {

// SDL_mixer, opened when the game first wants sound rather than at its start: the library and the dozen
// it alone brings (synthesisers, sound servers, decoders the game never uses) would otherwise be loaded
// and relocated before the first frame, and kept in memory by a run that stays silent. The web build links
// the library in, and the same table then names its functions.
class MixerLibrary {
public:
    // The mixer's functions that the game calls, as the opened library has them.
    struct Calls {
        int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
        void (*closeAudio)() = nullptr;
        int (*querySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
        int (*allocateChannels)(int count) = nullptr;
        int (*groupChannels)(int from, int to, int tag) = nullptr;
        int (*groupAvailable)(int tag) = nullptr;
        int (*groupOldest)(int tag) = nullptr;
        Mix_Chunk* (*quickLoadRaw)(Uint8* samples, Uint32 length) = nullptr;
        void (*freeChunk)(Mix_Chunk* chunk) = nullptr;
        int (*playChannel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;
        int (*haltChannel)(int channel) = nullptr;
        int (*volume)(int channel, int volume) = nullptr;
        int (*playing)(int channel) = nullptr;
        int (*registerEffect)(int channel, Mix_EffectFunc_t effect, Mix_EffectDone_t done, void* data) = nullptr;
        int (*unregisterAllEffects)(int channel) = nullptr;
    };

    // Opens the library on the first call (main thread); null when it or one of its functions is missing,
    // and `problem` then says what is.
    static const Calls* Open(std::string& problem);
};

}  // namespace desktop
