#include "FuzzTargets.h"

#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>

// libFuzzer's hooks for one target, named by SIXFOLD_FUZZ_TARGET when the program is built.
namespace {

const fuzzing::FuzzTarget* target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    target = fuzzing::FuzzTargets::Find(SIXFOLD_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "No fuzz target is called %s\n", SIXFOLD_FUZZ_TARGET);
        std::exit(2);
    }
    // Every damaged input is reported by the loaders; at thousands of inputs a second the lines hide
    // libFuzzer's own.
    engine::Log::Get().set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return target->entry(data, size);
}
