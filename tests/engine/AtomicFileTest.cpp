#include "engine/AtomicFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

// Two writers of one file, as two copies of the game on one data folder would be: every write succeeds,
// every read finds one writer's whole text, and no temporary file is left over.
TEST(AtomicFileTest, WritersOfOneFileNeverShareATemporaryFile) {
    const testing_support::TempFolder folderGuard{"atomic"};
    const std::filesystem::path file = folderGuard.Path() / "prefs.json";
    // The texts differ in letter and in length, so a mix of both, or the longer one cut to 48 KiB,
    // equals neither and counts as torn.
    const std::vector<std::string> texts{std::string(64 * 1024, 'a'), std::string(48 * 1024, 'b')};
    std::atomic<int> failures{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> writers;
    for (const auto& text : texts)
        writers.emplace_back([&, text] {
            for (int i = 0; i < 200; ++i)
                if (!engine::AtomicFile::Write(file, text)) ++failures;
        });
    int torn = 0;
    // A read that returns nothing is not counted, which allows for the time before the first write
    // is done.
    std::thread reader([&] {
        while (!done)
            if (auto read = engine::AtomicFile::Read(file); read && *read != texts[0] && *read != texts[1]) ++torn;
    });
    for (auto& writer : writers) writer.join();
    // Set after the writers are joined, so the reader overlaps them to the end; left false, the
    // reader would loop on and its join would hang.
    done = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folderGuard.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
}

// Only the temporary files of writes are removed, whatever else lies in the folder.
TEST(AtomicFileTest, LeftoversOfKilledWritesGoAndNothingElse) {
    const testing_support::TempFolder folderGuard{"leftovers"};
    const std::filesystem::path folder = folderGuard.Path();
    const std::vector<std::string> leftovers{"save.dat.tmp-Ab12Cd", "prefs.json.tmp-zzzzzz"};
    // Apart from the plain save.dat, these are near misses: one, seven or five characters after
    // the dash instead of six, a '!' among the six, or no file name in front.
    const std::vector<std::string> kept{"save.dat", "save.dat.tmp-1", "notes.tmp-ABCDEFG", "odd.tmp-AB!DEF",
                                        ".tmp-abcdef", "save.dat.tmp-Ab12C"};
    for (const auto& name : leftovers) std::ofstream(folder / name) << "half";
    for (const auto& name : kept) std::ofstream(folder / name) << "mine";
    std::filesystem::create_directories(folder / "logs.tmp-abcdef");
    std::filesystem::create_directories(folder / "below");
    std::ofstream(folder / "below" / "save.dat.tmp-Ab12Cd") << "not this folder";

    EXPECT_EQ(engine::AtomicFile::RemoveLeftovers(folder), 2);
    for (const auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(folder / "logs.tmp-abcdef"));
    EXPECT_TRUE(std::filesystem::exists(folder / "below" / "save.dat.tmp-Ab12Cd"));
    EXPECT_EQ(engine::AtomicFile::RemoveLeftovers(folder / "missing"), 0);
}

// A damaged file goes to the first free "<name>.broken-<n>": copies kept aside earlier stay as they are, a
// number freed by a copy the player removed is taken again, and with all 999 names taken the file stays.
TEST(AtomicFileTest, AFileMovedAsideTakesTheFirstFreeNumberAndLeavesTheEarlierCopies) {
    std::vector<int> allButLast(998);
    std::iota(allButLast.begin(), allButLast.end(), 1);
    std::vector<int> all = allButLast;
    all.push_back(999);
    struct Case {
        const char* name;
        std::vector<int> taken;
        int number;  // 0: the file cannot be moved
    };
    const Case cases[] = {{"the first", {}, 1},         {"the second", {1}, 2},       {"after three", {1, 2, 3}, 4},
                          {"into a gap", {1, 3}, 2},    {"the first freed", {2}, 1}, {"the last name", allButLast, 999},
                          {"none left", all, 0}};
    for (const auto& [name, taken, number] : cases) {
        SCOPED_TRACE(name);
        const testing_support::TempFolder folderGuard{"aside"};
        const std::filesystem::path file = folderGuard.Path() / "save.dat";
        auto kept = [&](int n) { return std::filesystem::path(file.string() + ".broken-" + std::to_string(n)); };
        std::ofstream(file) << "damaged";
        for (int n : taken) std::ofstream(kept(n)) << "kept " << n;
        const std::filesystem::path aside = engine::AtomicFile::MoveAside(file);
        if (number == 0) {
            EXPECT_TRUE(aside.empty());
            EXPECT_EQ(engine::AtomicFile::Read(file), "damaged") << "the file stays where it was";
        } else {
            EXPECT_EQ(aside, kept(number));
            EXPECT_EQ(engine::AtomicFile::Read(aside), "damaged");
            EXPECT_FALSE(std::filesystem::exists(file));
        }
        for (int n : taken) EXPECT_EQ(engine::AtomicFile::Read(kept(n)), "kept " + std::to_string(n));
    }
}

}  // namespace
