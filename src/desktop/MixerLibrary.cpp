#include "desktop/MixerLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace desktop {
namespace {

#ifdef __EMSCRIPTEN__

const MixerLibrary::Calls* Load(std::string&) {
    static const MixerLibrary::Calls calls{&Mix_OpenAudio,     &Mix_CloseAudio,     &Mix_QuerySpec,
                                           &Mix_AllocateChannels, &Mix_GroupChannels, &Mix_GroupAvailable,
                                           &Mix_GroupOldest,   &Mix_QuickLoad_RAW,  &Mix_FreeChunk,
                                           &Mix_PlayChannel,   &Mix_HaltChannel,    &Mix_Volume,
                                           &Mix_Playing};
    return &calls;
}

#else

template <typename Function>
bool Find(void* library, const char* name, Function& function, std::string& problem) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (function == nullptr) problem = std::string("the sound library lacks ") + name;
    return function != nullptr;
}

const MixerLibrary::Calls* Load(std::string& problem) {
    static MixerLibrary::Calls calls;
    // Never closed: the mixer's own threads and the chunks it plays may outlive any owner of the handle.
    void* library = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        problem = std::string("the sound library cannot be opened: ") + (reason ? reason : "not found");
        return nullptr;
    }
    const bool whole = Find(library, "Mix_OpenAudio", calls.openAudio, problem) &&
                       Find(library, "Mix_CloseAudio", calls.closeAudio, problem) &&
                       Find(library, "Mix_QuerySpec", calls.querySpec, problem) &&
                       Find(library, "Mix_AllocateChannels", calls.allocateChannels, problem) &&
                       Find(library, "Mix_GroupChannels", calls.groupChannels, problem) &&
                       Find(library, "Mix_GroupAvailable", calls.groupAvailable, problem) &&
                       Find(library, "Mix_GroupOldest", calls.groupOldest, problem) &&
                       Find(library, "Mix_QuickLoad_RAW", calls.quickLoadRaw, problem) &&
                       Find(library, "Mix_FreeChunk", calls.freeChunk, problem) &&
                       Find(library, "Mix_PlayChannel", calls.playChannel, problem) &&
                       Find(library, "Mix_HaltChannel", calls.haltChannel, problem) &&
                       Find(library, "Mix_Volume", calls.volume, problem) && Find(library, "Mix_Playing", calls.playing, problem);
    return whole ? &calls : nullptr;
}

#endif

}  // namespace

const MixerLibrary::Calls* MixerLibrary::Open(std::string& problem) {
    static std::string loadProblem;
    static const Calls* calls = Load(loadProblem);
    if (calls == nullptr) problem = loadProblem;
    return calls;
}

}  // namespace desktop
