#pragma once

#include <array>
#include <string>
#include <vector>

namespace platform {
class SaveStore;
}

namespace fuzzing {

// What a save store answers for some keys, read as every type with two different fallbacks, so that two
// stores that must hold the same values can be compared without knowing which values those are.
class SaveSnapshot {
public:
    // Reads every key of `keys` from `store`.
    SaveSnapshot(const platform::SaveStore& store, const std::vector<std::string>& keys);

    // Whether both stores answered alike for every key.
    bool operator==(const SaveSnapshot& other) const = default;

private:
    struct Reads {
        bool exists;
        std::array<int, 2> ints;
        std::array<float, 2> floats;
        std::array<bool, 2> bools;
        std::array<std::vector<bool>, 2> boolArrays;
        std::array<std::vector<int>, 2> intArrays;
        bool operator==(const Reads& other) const = default;
    };
    std::vector<Reads> reads;
};

}  // namespace fuzzing
