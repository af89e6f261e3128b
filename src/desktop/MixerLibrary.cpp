/*
 * Hands out one process-wide table of mixer functions, filled on the first Open and shared by all
 * later callers. Load has two forms: the web build takes the addresses of linked functions, while
 * other builds open the shared library and look each function up by name. A table is returned only
 * when all its entries were found; otherwise the caller gets null and a reason.
 */
#include "desktop/MixerLibrary.h"

#ifndef __EMSCRIPTEN__
#include "engine/SharedLibrary.h"
#endif

namespace desktop {
namespace {

#ifdef __EMSCRIPTEN__

const MixerLibrary::Calls* Load(std::string&) {
    // The fields are filled by position, so this list must follow the order in Calls. Swapping
    // neighbours of the same signature, such as Mix_GroupAvailable and Mix_GroupOldest, would
    // still compile.
    static const MixerLibrary::Calls calls{&Mix_OpenAudio,     &Mix_CloseAudio,     &Mix_QuerySpec,
                                           &Mix_AllocateChannels, &Mix_GroupChannels, &Mix_GroupAvailable,
                                           &Mix_GroupOldest,   &Mix_QuickLoad_RAW,  &Mix_FreeChunk,
                                           &Mix_PlayChannel,   &Mix_HaltChannel,    &Mix_Volume,
                                           &Mix_Playing,       &Mix_RegisterEffect, &Mix_UnregisterAllEffects};
    return &calls;
}

#else

// Looks up one of the mixer's functions, saying which one is missing.
template <typename Function>
bool Find(const engine::SharedLibrary& library, const char* name, Function& function, std::string& problem) {
    // Function is deduced from the field passed in, so the compiler cannot check that the named
    // symbol really has that signature.
    if (library.Find(name, function)) return true;
    problem = std::string("the sound library lacks ") + name;
    return false;
}

const MixerLibrary::Calls* Load(std::string& problem) {
    static MixerLibrary::Calls calls;
    std::string reason;
    const std::optional<engine::SharedLibrary> library = engine::SharedLibrary::Open("libSDL2_mixer-2.0.so.0", reason);
    if (!library) {
        problem = "the sound library cannot be opened: " + reason;
        return nullptr;
    }
    // The chain stops at the first failed lookup, so `problem` names that function and the fields
    // after it stay null.
    const bool whole = Find(*library, "Mix_OpenAudio", calls.openAudio, problem) &&
                       Find(*library, "Mix_CloseAudio", calls.closeAudio, problem) &&
                       Find(*library, "Mix_QuerySpec", calls.querySpec, problem) &&
                       Find(*library, "Mix_AllocateChannels", calls.allocateChannels, problem) &&
                       Find(*library, "Mix_GroupChannels", calls.groupChannels, problem) &&
                       Find(*library, "Mix_GroupAvailable", calls.groupAvailable, problem) &&
                       Find(*library, "Mix_GroupOldest", calls.groupOldest, problem) &&
                       Find(*library, "Mix_QuickLoad_RAW", calls.quickLoadRaw, problem) &&
                       Find(*library, "Mix_FreeChunk", calls.freeChunk, problem) &&
                       Find(*library, "Mix_PlayChannel", calls.playChannel, problem) &&
                       Find(*library, "Mix_HaltChannel", calls.haltChannel, problem) &&
                       Find(*library, "Mix_Volume", calls.volume, problem) &&
                       Find(*library, "Mix_Playing", calls.playing, problem) &&
                       Find(*library, "Mix_RegisterEffect", calls.registerEffect, problem) &&
                       Find(*library, "Mix_UnregisterAllEffects", calls.unregisterAllEffects, problem);
    // A partly filled table is never handed out, which spares callers from testing single entries.
    return whole ? &calls : nullptr;
}

#endif

}  // namespace

const MixerLibrary::Calls* MixerLibrary::Open(std::string& problem) {
    static std::string loadProblem;
    // Runs once, so a failure is remembered too: later calls get null and the same stored reason
    // without another attempt to open the library.
    static const Calls* calls = Load(loadProblem);
    if (calls == nullptr) problem = loadProblem;
    return calls;
}

}  // namespace desktop
