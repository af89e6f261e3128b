#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzzing {

// One loader's fuzz entry under the name of its corpus folder and its libFuzzer program. The entry takes
// any bytes and returns 0; a promise the loader breaks (a crash, an escaping exception, a failed check)
// ends the run, which libFuzzer reports with the input and the replay test reports as a failure.
struct FuzzTarget {
    std::string_view name;
    int (*entry)(const std::uint8_t* data, std::size_t size);
};

}  // namespace fuzzing
