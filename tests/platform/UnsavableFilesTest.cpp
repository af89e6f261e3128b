// A file the game cannot write for now (a full disk, a read-only mount, another user's file) holds a
// player's records whole: it is left as it is, the player is told which file and why, and the run goes on
// without saving. Only a file that opens and fails its integrity check is damage and goes aside.

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/LocalGameService.h"
#include "platform/Paths.h"
#include "platform/SavingProblems.h"
#include "platform/SqliteAnalyticsSink.h"
#include "platform/SqliteDatabase.h"
#include "platform/SqliteStatement.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kBinary = SIXFOLD_BINARY;
constexpr const char* kSchema = "CREATE TABLE notes (text TEXT NOT NULL)";

// A small file system of its own (tmpfs), so that a test can fill it or make it read-only without touching
// the machine's disks. Mounting needs root; `Problem` says why when it failed.
class ScratchDisk {
public:
    explicit ScratchDisk(const std::filesystem::path& where) : path(where) {
        std::filesystem::create_directories(path);
        if (::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=512k,mode=0755") == 0)
            mounted = true;
        else
            problem = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
    }
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;
    ~ScratchDisk() {
        if (mounted) ::umount2(path.c_str(), MNT_DETACH);
    }

    const std::string& Problem() const { return problem; }

    // Writes a filler file until the disk has no room left.
    void Fill() const {
        std::ofstream filler(path / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), std::streamsize(block.size()))) filler.flush();
    }
    void Empty() const { std::filesystem::remove(path / "filler"); }
    bool SetReadOnly(bool readOnly) const {
        return ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=512k") == 0;
    }

private:
    std::filesystem::path path;
    bool mounted = false;
    std::string problem;
};

// A database of the game with one note in it, closed cleanly (its write-ahead log folded back).
void MakeNotes(const std::filesystem::path& file, const std::string& note) {
    platform::SqliteDatabase database(file, 1, kSchema);
    ASSERT_FALSE(database.InMemory());
    auto insert = database.Prepare("INSERT INTO notes (text) VALUES (?)");
    insert->Bind(1, note);
    ASSERT_TRUE(insert->Run());
}

std::string FirstNote(const platform::SqliteDatabase& database) {
    auto select = database.Prepare("SELECT text FROM notes");
    return select->Next() ? select->Text(0) : "<none>";
}

int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    int count = 0;
    for (const auto& line : lines) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

class UnsavableFilesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SavingProblems::Clear(); }
    void TearDown() override {
        platform::SavingProblems::Clear();
        platform::Paths::UseSingleFolder({});
    }
    const testing_support::TempFolder folderGuard{"unsavable"};
    const std::filesystem::path folder = folderGuard.Path();
};

TEST_F(UnsavableFilesTest, AFullDiskKeepsTheDatabaseAndFailsTheWriteCheck) {
    const ScratchDisk disk(folder / "disk");
    if (!disk.Problem().empty()) GTEST_SKIP() << disk.Problem();
    const std::filesystem::path file = folder / "disk" / "services.db";
    MakeNotes(file, "best 300");
    const std::string original = engine::AtomicFile::Read(file).value();
    disk.Fill();

    platform::Paths::UseSingleFolder(folder / "disk");
    std::string error;
    EXPECT_FALSE(platform::Paths::CheckDataFolder(error)) << "an empty file would still fit on a full disk";
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;

    engine::Log::StartCapture();
    {
        platform::SqliteDatabase database(file, 1, kSchema);
        EXPECT_TRUE(database.InMemory());
    }
    const auto lines = engine::Log::Captured();
    engine::Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("left as it is"), std::string::npos) << lines[0];
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".broken-1")) << "a full disk is no damage";
    EXPECT_EQ(engine::AtomicFile::Read(file), original);
    ASSERT_EQ(platform::SavingProblems::All().size(), 1u);
    EXPECT_EQ(platform::SavingProblems::All()[0].file, file);
    EXPECT_EQ(platform::SavingProblems::Summary(), "Progress is not being saved\nservices.db: No space left on device");

    disk.Empty();
    EXPECT_TRUE(platform::Paths::CheckDataFolder(error)) << error;
    platform::SqliteDatabase again(file, 1, kSchema);
    EXPECT_FALSE(again.InMemory());
    EXPECT_EQ(FirstNote(again), "best 300") << "once there is room the records are all there";
}

TEST_F(UnsavableFilesTest, AReadOnlyDiskKeepsTheDatabase) {
    const ScratchDisk disk(folder / "disk");
    if (!disk.Problem().empty()) GTEST_SKIP() << disk.Problem();
    const std::filesystem::path file = folder / "disk" / "analytics.db";
    MakeNotes(file, "kept");
    ASSERT_TRUE(disk.SetReadOnly(true));
    {
        platform::SqliteDatabase database(file, 1, kSchema);
        EXPECT_TRUE(database.InMemory());
    }
    ASSERT_EQ(platform::SavingProblems::All().size(), 1u);
    EXPECT_NE(platform::SavingProblems::All()[0].why.find("ead-only"), std::string::npos)
        << platform::SavingProblems::All()[0].why;
    ASSERT_TRUE(disk.SetReadOnly(false));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".broken-1"));
    platform::SqliteDatabase again(file, 1, kSchema);
    EXPECT_EQ(FirstNote(again), "kept");
}

// The service and the analytics open their files on workers; what the player is told waits for them.
TEST_F(UnsavableFilesTest, TheSummaryNamesTheDatabasesOpenedOnWorkers) {
    std::filesystem::create_directories(folder / "services.db");
    std::filesystem::create_directories(folder / "analytics.db");
    engine::Log::StartCapture();
    platform::LocalGameService service(folder / "services.db");
    platform::SqliteAnalyticsSink analytics(folder / "analytics.db");
    const std::string summary = platform::SavingProblems::Summary();
    engine::Log::StopCapture();
    EXPECT_NE(summary.find("services.db"), std::string::npos) << summary;
    EXPECT_NE(summary.find("analytics.db"), std::string::npos) << summary;
}

// Damage past the header, which reading the header alone never finds, is found by the integrity check.
TEST_F(UnsavableFilesTest, AFileDamagedPastItsHeaderGoesAside) {
    const std::filesystem::path file = folder / "services.db";
    {
        platform::SqliteDatabase database(file, 1, kSchema);
        auto insert = database.Prepare("INSERT INTO notes (text) VALUES (?)");
        for (int i = 0; i < 200; ++i) {
            insert->Bind(1, std::string(200, char('a' + i % 26)));
            ASSERT_TRUE(insert->Run());
        }
    }
    std::string bytes = engine::AtomicFile::Read(file).value();
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // The second page on is the table's b-tree: its page-type byte becomes nonsense.
    bytes[4096] = char(0x7f);
    bytes[2 * 4096] = char(0x7f);
    ASSERT_TRUE(engine::AtomicFile::Write(file, bytes));
    platform::SqliteDatabase database(file, 1, kSchema);
    EXPECT_FALSE(database.InMemory());
    EXPECT_EQ(engine::AtomicFile::Read(file.string() + ".broken-1"), bytes);
    EXPECT_TRUE(platform::SavingProblems::All().empty()) << "a file made anew saves again";
}

// Another user's files (left by one run with sudo) cannot be read by the player: the game says so and runs on
// without saving, leaving them as they are. As root nothing refuses a read, so the game runs as "nobody".
TEST_F(UnsavableFilesTest, AnotherUsersFilesAreLeftAloneAndNamed) {
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    std::string runAs;
    if (::geteuid() == 0) {
        if (testing_support::RunProgram("command -v setpriv").exitCode != 0) GTEST_SKIP() << "setpriv is missing";
        if (::chown(data.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot hand a folder to nobody";
        runAs = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    const std::vector<std::string> names = {"save.dat", "services.db", "analytics.db"};
    for (const std::string& name : names) {
        std::ofstream(data / name) << "the player's own " << name;
        std::filesystem::permissions(data / name, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        if (runAs.empty()) std::filesystem::permissions(data / name, std::filesystem::perms::none);
    }
    std::ofstream(folder / "play.script") << "frames 2\nlocate notice\ndev set PlayCount 7\nstate\nquit\n";
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    auto run = testing_support::RunProgram(runAs + "env XDG_CACHE_HOME=" + folder.string() + "/cache " + kBinary +
                                           " --headless --data-dir " + data.string() + " --script " +
                                           (folder / "play.script").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream out(run.out);
    std::string noticeLine, stateLine;
    std::getline(out, noticeLine);
    std::getline(out, stateLine);
    EXPECT_TRUE(nlohmann::json::parse(noticeLine)["visible"].get<bool>()) << noticeLine;
    EXPECT_EQ(nlohmann::json::parse(stateLine)["state"]["PlayCount"], 7) << "the game goes on in memory";
    std::vector<std::string> err;
    std::istringstream errText(run.err);
    for (std::string line; std::getline(errText, line);) err.push_back(line);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(engine::AtomicFile::Read(data / name), "the player's own " + name) << "left as it was";
        EXPECT_FALSE(std::filesystem::exists(data / (name + ".broken-1")));
        EXPECT_EQ(CountContaining(err, (data / name).string()), 1) << run.err;
    }
    EXPECT_EQ(CountContaining(err, "Permission denied"), 3) << run.err;
    EXPECT_EQ(CountContaining(err, "[error]"), 0) << run.err;
}

}  // namespace
