/*
 * Runs each file of the seed corpus through the fuzz target its folder is named after, as ordinary
 * tests. The corpus is scanned while the cases are being registered, so each seed gets a case of
 * its own, but its bytes are read only when that case runs. The last test compares targets and
 * folders in both directions, because the scan skips a mismatch silently.
 */
#include "FuzzTargets.h"

#include "engine/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// One seed of one target's corpus.
struct Seed {
    std::string target;
    std::filesystem::path file;
};

std::vector<Seed> Seeds() {
    std::vector<Seed> seeds;
    for (const auto& target : fuzzing::FuzzTargets::All()) {
        const auto folder = std::filesystem::path(SIXFOLD_FUZZ_CORPUS) / target.name;
        // With an error code, a target without a folder yields no seeds instead of throwing during
        // registration; CorpusTest then reports it.
        std::error_code missing;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Directory order is unspecified, so sorting keeps the case order stable between runs.
        std::sort(files.begin(), files.end());
        for (auto& file : files) seeds.push_back({std::string(target.name), std::move(file)});
    }
    return seeds;
}

std::string TestName(const testing::TestParamInfo<Seed>& info) {
    std::string name = info.param.target + "_" + info.param.file.filename().string();
    // GoogleTest needs unique names of letters, digits and underscores: "a-1.json" ends as
    // "a_1_json", so "a_1.json" beside it would clash.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Every seed goes through its target's entry as libFuzzer would give it, so a loader that breaks on a
// seed fails here in every build, not only in a fuzzing build.
class CorpusReplayTest : public testing::TestWithParam<Seed> {};

TEST_P(CorpusReplayTest, LoaderKeepsItsPromises) {
    const auto bytes = engine::AtomicFile::Read(GetParam().file);
    ASSERT_TRUE(bytes) << GetParam().file;
    const auto* target = fuzzing::FuzzTargets::Find(GetParam().target);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->entry(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CorpusReplayTest, testing::ValuesIn(Seeds()), TestName);

TEST(CorpusTest, EveryTargetHasSeedsAndEveryCorpusFolderATarget) {
    std::set<std::string> seeded;
    for (const auto& seed : Seeds()) seeded.insert(seed.target);
    for (const auto& target : fuzzing::FuzzTargets::All())
        EXPECT_TRUE(seeded.count(std::string(target.name))) << "no seeds for " << target.name;
    for (const auto& entry : std::filesystem::directory_iterator(SIXFOLD_FUZZ_CORPUS))
        EXPECT_NE(fuzzing::FuzzTargets::Find(entry.path().filename().string()), nullptr)
            << "corpus folder without a target: " << entry.path();
}

}  // namespace
