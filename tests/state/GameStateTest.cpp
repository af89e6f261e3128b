/*
 * Checks what the static game state keeps in memory, in the encrypted save and in the preferences
 * file, and what survives a new start. The fixture gives a test its own folder, and Restart
 * imitates a new process by dropping what is in memory and opening the preferences again. A test
 * usually calls Init, changes values, calls Restart and Init again, then compares the getters with
 * a separately opened store. Init is left to the tests, so that they can first put files on disk
 * for it to find. StoredValues lists the expected start, reset and kept values for the tests that
 * go through all of them.
 */
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "platform/Paths.h"
#include "platform/RecordingGameService.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "state/GameState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using state::GameState;

// A data folder of its own, the shipped settings, and a way to restart the "process".
class GameStateTest : public ::testing::Test {
protected:
    // Declared before the path taken from it, and removed only after TearDown has closed the files
    // inside.
    const testing_support::TempFolder folderGuard{"state"};
    const std::filesystem::path folder = folderGuard.Path();
    platform::RecordingGameService service;

    void SetUp() override {
        platform::Paths::UseSingleFolder(folder);
        platform::Settings::Load({platform::Settings::DefaultFile()});
        // Also serves as the first start. It does not call Init, so a test can still write an old
        // save or a damaged marker before the game looks at the folder.
        Restart();
    }
    void TearDown() override {
        GameState::ResetClass();
        // The game state is static and outlives this fixture, so it must let go of the service
        // before that member is destroyed.
        GameState::SetGameService(nullptr);
        engine::Prefs::Close();
        platform::Paths::UseSingleFolder({});
    }
    // What a new start of the game sees: the files on disk and nothing in memory.
    void Restart() {
        // Flush comes first, so that values waiting to be written reach the file before ResetClass
        // forgets them.
        GameState::Flush();
        GameState::ResetClass();
        engine::Prefs::Close();
        engine::Prefs::Open(folder / "prefs.json");
        GameState::SetGameService(&service);
    }
    // Opens the save anew at each call, so what it loads comes from the file and not from the game
    // state's memory. Open it after the change to be checked.
    std::unique_ptr<platform::SaveStore> OpenStore() const {
        return platform::SaveStore::OpenEncrypted(platform::SaveStore::DefaultFile(), GameState::password());
    }
};

TEST_F(GameStateTest, FreshInstallStartsWithTheDefaultsAndTheMarker) {
    GameState::Init();
    EXPECT_EQ(GameState::TopScore(), 0);
    EXPECT_EQ(GameState::Tutorial(), 0.0f);
    EXPECT_TRUE(GameState::BgmState());
    EXPECT_TRUE(GameState::EffectState());
    EXPECT_TRUE(GameState::VibrationState());
    EXPECT_FALSE(GameState::Review30());
    EXPECT_FALSE(GameState::Review100());
    EXPECT_TRUE(GameState::EndGame());
    EXPECT_TRUE(GameState::CanTouch());
    EXPECT_EQ(GameState::SideNumber(), (GameState::SideOrder{0, 1, 2, 3, 4, 5}));
    // Written out as a number and not taken from currentVer, so a change of that constant shows up
    // here.
    EXPECT_EQ(engine::Prefs::GetInt("version"), 18);
    auto store = OpenStore();
    // Nothing was flushed by the test, so Init itself must have put these keys in the file.
    for (const char* key : {"Score", "TopScore", "DeletedSide", "Tutorial1030", "HammerCount", "AcquiredHammer",
                            "AcquiredHammerTime", "ResetCount", "AcquiredReset", "AcquiredResetTime", "ContinueCount",
                            "PlayCount", "BgmState", "EffectState", "VibrationState", "Review30", "Review100",
                            "AccumulatedSide", "EndGame", "IsFullSide", "SideNumber", "CanTouch", "StartSide"})
        EXPECT_TRUE(store->KeyExists(key)) << key << " is written on the first start";
    // Without the password the file tells nothing.
    auto text = *engine::AtomicFile::Read(platform::SaveStore::DefaultFile());
    EXPECT_EQ(text.find("TopScore"), std::string::npos);
}

TEST_F(GameStateTest, RestartKeepsOnlyTheKeptValues) {
    GameState::Init();
    int accumulatedBefore = GameState::AccumulatedSide();
    GameState::SetScore(300);
    // The lower score replaces Score but not the best, so 300 and not 120 must come back as
    // TopScore after the restart.
    GameState::SetScore(120);
    GameState::SetHammerCount(1);
    GameState::SetDeletedSide(7);
    GameState::SetAccumulatedSide(accumulatedBefore + 7);
    GameState::SetTutorial(7.0f);
    GameState::SetPlayCount(4);
    GameState::SetBgmState(false);
    GameState::SetReview30(true);
    GameState::SetEndGame(false);
    GameState::SetSideNumber({3, 4, 2, 5, 0, 1});
    GameState::SetCanTouch(false);
    GameState::SetStartSide(3);
    GameState::SetAnchorMax({0.9f, 0.95f});
    Restart();
    GameState::Init();
    EXPECT_EQ(GameState::Score(), 0);
    EXPECT_EQ(GameState::TopScore(), 300);
    EXPECT_EQ(GameState::HammerCount(), 0);
    EXPECT_EQ(GameState::DeletedSide(), 0);
    EXPECT_EQ(GameState::AccumulatedSide(), accumulatedBefore + 7);
    EXPECT_EQ(GameState::Tutorial(), 7.0f);
    EXPECT_EQ(GameState::PlayCount(), 4);
    EXPECT_FALSE(GameState::BgmState());
    EXPECT_TRUE(GameState::Review30());
    EXPECT_TRUE(GameState::EndGame());
    EXPECT_EQ(GameState::SideNumber(), (GameState::SideOrder{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(GameState::CanTouch());
    EXPECT_EQ(GameState::StartSide(), 0);
    EXPECT_EQ(GameState::AnchorMax(), glm::vec2(1.0f, 1.0f)) << "values that are not stored start over";
    EXPECT_EQ(GameState::InterstitialSide(), 30);
    EXPECT_EQ(GameState::InterstitialCount(), 2);
}

TEST_F(GameStateTest, SecondInitChangesNothing) {
    GameState::Init();
    GameState::SetScore(42);
    GameState::SetDeletedSide(3);
    GameState::Init();
    EXPECT_EQ(GameState::Score(), 42);
    EXPECT_EQ(GameState::DeletedSide(), 3);
    // The fallback of -1 is no score of this test, so a key missing from the file cannot pass for
    // the right value.
    EXPECT_EQ(OpenStore()->LoadInt("Score", -1), 42);
}

TEST_F(GameStateTest, AStartThatFindsTheMarkerLeavesThePreferencesFileAsItIs) {
    GameState::Init();
    // Closes the preferences, with what Init wrote in them, before the file is replaced by hand.
    // The second Restart then opens the replaced text.
    Restart();
    const std::string kept = R"({"version":)" + std::to_string(GameState::currentVer) + "}";
    ASSERT_TRUE(engine::AtomicFile::Write(folder / "prefs.json", kept));
    Restart();
    GameState::Init();
    // The comparison is of the text, so even a rewrite with the same number but other spacing
    // would be noticed.
    EXPECT_EQ(engine::AtomicFile::Read(folder / "prefs.json"), kept) << "not written again";
    EXPECT_EQ(engine::Prefs::GetInt(GameState::tVersion, 0), GameState::currentVer);
}

TEST_F(GameStateTest, OnlyANewBestIsReportedAndSaved) {
    GameState::Init();
    GameState::SetScore(50);
    ASSERT_EQ(service.Reports().size(), 1u);
    EXPECT_EQ(service.Reports()[0].score, 50);
    EXPECT_EQ(service.Reports()[0].leaderboardId, platform::Settings::GetString("gameService.leaderboardId"));
    GameState::SetScore(50);
    GameState::SetScore(20);
    EXPECT_EQ(service.Reports().size(), 1u) << "equal or lower scores are not reported";
    engine::Log::StartCapture();
    // The score stands at 20 after the lower one above, so adding 40 gives 60, which passes the
    // best of 50 and makes the second report.
    GameState::AddScore(40);
    auto lines = engine::Log::Captured();
    engine::Log::StopCapture();
    ASSERT_EQ(service.Reports().size(), 2u);
    EXPECT_EQ(service.Reports()[1].score, 60);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "info: ReportLeaderBoard Success"), lines.end());
    auto store = OpenStore();
    EXPECT_EQ(store->LoadInt("Score", -1), 60);
    EXPECT_EQ(store->LoadInt("TopScore", -1), 60);
}

TEST_F(GameStateTest, LiveArraysChangeMemoryOnlyUntilTheSetter) {
    GameState::Init();
    // The getters hand out references to the live arrays, so this write changes memory at once,
    // while the file keeps its old values until a setter runs.
    GameState::IsFullSide()[3] = true;
    GameState::SideNumber()[0] = 5;
    EXPECT_TRUE(GameState::IsFullSide()[3]);
    EXPECT_EQ(OpenStore()->LoadBools("IsFullSide", {}), std::vector<bool>(6, false));
    EXPECT_EQ(OpenStore()->LoadInts("SideNumber", {}), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The argument already equals what memory holds. The setter has to save it all the same; one
    // that skipped equal values would never store a change made through the reference.
    GameState::SetIsFullSide(GameState::IsFullSide());
    EXPECT_EQ(OpenStore()->LoadBools("IsFullSide", {}), (std::vector<bool>{false, false, false, true, false, false}));
}

TEST_F(GameStateTest, OldPlainSaveMovesIntoTheEncryptedStoreOnce) {
    {
        // The save of an older version: plain values and no scheme marker.
        auto old = platform::SaveStore::OpenPlain(platform::SaveStore::DefaultFile());
        // The block around these lines closes the plain store before Init opens the same file.
        old->Save("TopScore", 500);
        old->Save("Score", 99);
        old->Save("Tutorial1030", 7.0f);
        old->Save("PlayCount", 12);
        old->Save("BgmState", false);
        old->Save("AccumulatedSide", 41);
        old->Save("HammerCount", 2);
        old->Flush();
    }
    GameState::Init();
    EXPECT_EQ(GameState::TopScore(), 500);
    // The old save held a score of 99 and two hammers. Both belong to a game in progress, so they
    // start again at 0 while the best score and the settings come across.
    EXPECT_EQ(GameState::Score(), 0);
    EXPECT_EQ(GameState::HammerCount(), 0);
    EXPECT_EQ(GameState::Tutorial(), 7.0f);
    EXPECT_EQ(GameState::PlayCount(), 12);
    EXPECT_FALSE(GameState::BgmState());
    // The old save has no such key, so the value takes its default.
    EXPECT_TRUE(GameState::EffectState());
    EXPECT_EQ(GameState::AccumulatedSide(), 41);
    EXPECT_EQ(engine::Prefs::GetInt("version"), 18);
    EXPECT_EQ(OpenStore()->LoadInt("TopScore", -1), 500) << "the values now live sealed";

    // The next start reads the sealed store; the old file is gone, so nothing is moved twice.
    GameState::SetPlayCount(13);
    Restart();
    GameState::Init();
    EXPECT_EQ(GameState::TopScore(), 500);
    EXPECT_EQ(GameState::PlayCount(), 13);
}

// The scheme marker lives in another file than the save; losing or damaging it alone must not cost the
// player's progress, and the marker is written again.
TEST_F(GameStateTest, ASealedSaveIsReadAsSealedWhateverTheMarkerSays) {
    struct Marker {
        std::string name;
        std::optional<std::string> prefs;  // nothing: prefs.json is gone
    };
    // Covers a file that is gone, one that cannot be parsed, and ones that parse but hold no
    // usable number. 5000000000 is valid JSON but above the int limit of 2147483647.
    for (const Marker& marker : {Marker{"missing", std::nullopt}, Marker{"damaged", "{\"version\": 1"},
                                 Marker{"empty file", ""}, Marker{"not an object", "[18]"},
                                 Marker{"a text", R"({"version": "18"})"}, Marker{"zero", R"({"version": 0})"},
                                 Marker{"too big", R"({"version": 5000000000})"}, Marker{"no marker", "{}"}}) {
        SCOPED_TRACE(marker.name);
        // Each marker begins from an empty folder, as on a fresh install. The folder goes as well
        // as its contents, so it must be made again before Restart opens files in it.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Restart();
        GameState::Init();
        GameState::SetScore(4321);
        GameState::SetPlayCount(55);
        GameState::SetAccumulatedSide(777);
        // The save has to be complete on disk before the marker is swapped, since only the marker
        // is meant to be damaged.
        GameState::Flush();
        // Removed in every case; a marker without text then simply stays gone.
        std::filesystem::remove(folder / "prefs.json");
        if (marker.prefs) engine::AtomicFile::Write(folder / "prefs.json", *marker.prefs);

        Restart();
        GameState::Init();
        EXPECT_EQ(GameState::TopScore(), 4321);
        EXPECT_EQ(GameState::PlayCount(), 55);
        EXPECT_EQ(GameState::AccumulatedSide(), 777);
        EXPECT_EQ(GameState::Score(), 0) << "the start values still apply";
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_FALSE(entry.path().filename().string().starts_with("save.dat.broken-")) << "the save stays in use";
        // Opens the preferences again, so the check below reads the marker from the file and not
        // from what Init left in memory.
        Restart();
        EXPECT_EQ(engine::Prefs::GetInt("version"), GameState::currentVer) << "the marker is on disk again";
    }
}

// Every stored value as the game has always saved it, written out apart from the game's own table so that a
// value the game forgets to load, reset or save shows up here.
struct StoredValue {
    const char* key;
    // The type counts as well as the number. Two variants are equal only if they hold the same
    // type, so an int 0 does not match a float 0.
    platform::SaveStore::Value start;    // on a fresh install, and what a start resets a value of one game to
    platform::SaveStore::Value unusual;  // a value no start of the game gives it
    bool kept;                           // a start keeps the stored value
    std::function<platform::SaveStore::Value()> now;
};

// Brings a getter's result to the type the store uses. The fixed arrays of flags and side numbers
// become vectors, and other values pass through as they are. Without this the arrays could not be
// put in the variant and compared with the table.
template <typename T> platform::SaveStore::Value AsStored(const T& value) {
    if constexpr (std::is_same_v<T, GameState::SideFlags>) return std::vector<bool>(value.begin(), value.end());
    else if constexpr (std::is_same_v<T, GameState::SideOrder>) return std::vector<int>(value.begin(), value.end());
    else return value;
}

const std::vector<StoredValue>& StoredValues() {
    using Bools = std::vector<bool>;
    using Ints = std::vector<int>;
    // In each row the unusual value differs from the start value, so a test can tell a kept value
    // from a reset one. A new row must hold to this too. The stored round has no row, because Init
    // neither resets it nor writes its key; it has a test of its own.
    static const std::vector<StoredValue> values{
        {"Score", 0, 99, false, [] { return AsStored(GameState::Score()); }},
        {"TopScore", 0, 500, true, [] { return AsStored(GameState::TopScore()); }},
        {"DeletedSide", 0, 7, false, [] { return AsStored(GameState::DeletedSide()); }},
        {"Tutorial1030", 0.0f, 3.5f, true, [] { return AsStored(GameState::Tutorial()); }},
        {"HammerCount", 0, 2, false, [] { return AsStored(GameState::HammerCount()); }},
        {"AcquiredHammer", 0, 1, false, [] { return AsStored(GameState::AcquiredHammer()); }},
        {"AcquiredHammerTime", 0, 45, false, [] { return AsStored(GameState::AcquiredHammerTime()); }},
        {"ResetCount", 0, 3, false, [] { return AsStored(GameState::ResetCount()); }},
        {"AcquiredReset", 0, 2, false, [] { return AsStored(GameState::AcquiredReset()); }},
        {"AcquiredResetTime", 0, 60, false, [] { return AsStored(GameState::AcquiredResetTime()); }},
        {"ContinueCount", 0, 1, false, [] { return AsStored(GameState::ContinueCount()); }},
        {"PlayCount", 0, 12, true, [] { return AsStored(GameState::PlayCount()); }},
        {"BgmState", true, false, true, [] { return AsStored(GameState::BgmState()); }},
        {"EffectState", true, false, true, [] { return AsStored(GameState::EffectState()); }},
        {"VibrationState", true, false, true, [] { return AsStored(GameState::VibrationState()); }},
        {"Review30", false, true, true, [] { return AsStored(GameState::Review30()); }},
        {"Review100", false, true, true, [] { return AsStored(GameState::Review100()); }},
        {"AccumulatedSide", 0, 41, true, [] { return AsStored(GameState::AccumulatedSide()); }},
        {"EndGame", true, false, false, [] { return AsStored(GameState::EndGame()); }},
        {"IsFullSide", Bools(6, false), Bools{true, false, true, false, false, true}, false,
         [] { return AsStored(GameState::IsFullSide()); }},
        {"SideNumber", Ints{0, 1, 2, 3, 4, 5}, Ints{3, 4, 2, 5, 0, 1}, false,
         [] { return AsStored(GameState::SideNumber()); }},
        {"CanTouch", true, false, false, [] { return AsStored(GameState::CanTouch()); }},
        {"StartSide", 0, 3, false, [] { return AsStored(GameState::StartSide()); }},
    };
    return values;
}

// Whether the store holds `expected` under `key`, in its type; each fallback differs from the expected value.
bool Holds(const platform::SaveStore& store, const char* key, const platform::SaveStore::Value& expected) {
    // The type held by the expected value picks the load call. For an expected int 0 the fallback
    // is 1, so a missing key gives 1 and fails; a bool falls back to its opposite. The lists fall
    // back to an empty one, which differs from the six entries in the table.
    return std::visit(
        [&]<typename T>(const T& value) {
            if constexpr (std::is_same_v<T, int>) return store.LoadInt(key, value + 1) == value;
            else if constexpr (std::is_same_v<T, float>) return store.LoadFloat(key, value + 1) == value;
            else if constexpr (std::is_same_v<T, bool>) return store.LoadBool(key, !value) == value;
            else if constexpr (std::is_same_v<T, std::vector<bool>>) return store.LoadBools(key, {}) == value;
            else return store.LoadInts(key, {}) == value;
        },
        expected);
}

// Works on a plain or a sealed store alike. The visit passes the value on in its own type, so Save
// stores an int as an int and a list as a list.
void WriteEveryUnusualValue(platform::SaveStore& store) {
    for (const StoredValue& value : StoredValues())
        std::visit([&](const auto& v) { store.Save(value.key, v); }, value.unusual);
    // Callers pass a temporary store that is gone after the call, so the values are written out
    // here.
    store.Flush();
}

TEST_F(GameStateTest, FreshInstallStartsEveryStoredValueAtItsStartAndStoresIt) {
    GameState::Init();
    auto store = OpenStore();
    for (const StoredValue& value : StoredValues()) {
        SCOPED_TRACE(value.key);
        EXPECT_EQ(value.now(), value.start);
        EXPECT_TRUE(Holds(*store, value.key, value.start));
    }
}

// A start with the sealed save keeps the player's values and begins a new game.
TEST_F(GameStateTest, EveryStartKeepsTheKeptValuesAndResetsTheGame) {
    // This first start leaves the marker and a sealed save behind. Restart then empties the
    // memory; without it the second Init would change nothing and the values written below would
    // not be read.
    GameState::Init();
    Restart();
    WriteEveryUnusualValue(*OpenStore());
    GameState::Init();
    auto store = OpenStore();
    for (const StoredValue& value : StoredValues()) {
        SCOPED_TRACE(value.key);
        // For example, PlayCount is kept and must come back as 12, while HammerCount is stored as
        // 2 and must start at 0.
        const auto& expected = value.kept ? value.unusual : value.start;
        EXPECT_EQ(value.now(), expected);
        // Checks the file as well as memory, since a value that is reset only in memory would
        // leave the old one in the save.
        EXPECT_TRUE(Holds(*store, value.key, expected));
    }
}

// The old plain save: every value moves into the sealed store, and the flags of a game in progress do not.
TEST_F(GameStateTest, TheOneTimeMoveCarriesEveryKeptValueAndResetsThePlayFlags) {
    // No Init has run in this folder yet, so there is no marker, and the save that Init finds is a
    // plain one.
    WriteEveryUnusualValue(*platform::SaveStore::OpenPlain(platform::SaveStore::DefaultFile()));
    GameState::Init();
    EXPECT_TRUE(platform::SaveStore::HoldsSealedFile(platform::SaveStore::DefaultFile())) << "the plain file is gone";
    auto store = OpenStore();
    for (const StoredValue& value : StoredValues()) {
        SCOPED_TRACE(value.key);
        const auto& expected = value.kept ? value.unusual : value.start;
        EXPECT_EQ(value.now(), expected);
        EXPECT_TRUE(Holds(*store, value.key, expected)) << "saved sealed at the end of the move";
    }
}

// What the move saved sealed is what the next start reads back.
TEST_F(GameStateTest, TheMovedValuesComeBackAtTheNextStart) {
    WriteEveryUnusualValue(*platform::SaveStore::OpenPlain(platform::SaveStore::DefaultFile()));
    GameState::Init();
    // Drops the values the move left in memory, so the getters below can only give what the sealed
    // file held.
    Restart();
    GameState::Init();
    for (const StoredValue& value : StoredValues()) {
        SCOPED_TRACE(value.key);
        EXPECT_EQ(value.now(), value.kept ? value.unusual : value.start);
    }
}

// A sealed save without a best score gets one written, with a log line; the move of a plain save is silent.
TEST_F(GameStateTest, OnlyASealedStartLogsTheBestScoreItHasToWrite) {
    engine::Log::StartCapture();
    GameState::Init();
    const auto moved = engine::Log::Captured();
    engine::Log::StopCapture();
    EXPECT_EQ(std::find(moved.begin(), moved.end(), "info: Key not Exists"), moved.end());

    Restart();
    // The marker from the first Init stays in place; only the save is replaced, by a sealed one
    // that holds a score and no best score.
    std::filesystem::remove(platform::SaveStore::DefaultFile());
    {
        auto sealed = OpenStore();
        sealed->Save("Score", 5);
        sealed->Flush();
    }
    engine::Log::StartCapture();
    GameState::Init();
    const auto started = engine::Log::Captured();
    engine::Log::StopCapture();
    const auto line = std::find(started.begin(), started.end(), "info: Key not Exists");
    ASSERT_NE(line, started.end());
    // The check below reads the entry after the one found, so there must be one.
    ASSERT_NE(line + 1, started.end());
    // The best score is written as 0, not taken from the 5 stored as Score.
    EXPECT_EQ(line[1], "info: 0") << "the best score written for it";
    // Many other keys are missing from this save too, yet only the best score logs the line.
    EXPECT_EQ(std::count(started.begin(), started.end(), "info: Key not Exists"), 1);

    Restart();
    engine::Log::StartCapture();
    // The start before this one stored the best score, so this time the key is found and nothing
    // is logged.
    GameState::Init();
    const auto again = engine::Log::Captured();
    engine::Log::StopCapture();
    EXPECT_EQ(std::find(again.begin(), again.end(), "info: Key not Exists"), again.end());
}

// Uses an object of the class and not its static values, so it needs neither the fixture nor its
// files.
TEST(GameStateInstance, CellArrayIsCopiedInAndOut) {
    GameState instance;
    auto cells = instance.GetCellArray();
    EXPECT_EQ(cells[5][3][3][1], 0);
    cells[2][1][3][1] = 4;
    EXPECT_EQ(instance.GetCellArray()[2][1][3][1], 0) << "a copy comes out";
    instance.SetCellArray(cells);
    // Changes the caller's array after it was handed over. The instance must still give 4, which
    // it would not if it had kept a reference.
    cells[2][1][3][1] = 9;
    EXPECT_EQ(instance.GetCellArray()[2][1][3][1], 4) << "a copy goes in";
}

}  // namespace

namespace {

TEST_F(GameStateTest, TheRoundInProgressLivesApartAndInitLeavesItAsStored) {
    GameState::Init();
    EXPECT_TRUE(GameState::StoredRound().empty()) << "a save of an earlier version has none";
    // An empty round is therefore the same as no key at all, and a reader must not count on the
    // key being there.
    EXPECT_FALSE(OpenStore()->KeyExists(GameState::tRound)) << "loading writes no new key";
    GameState::SetStoredRound({1, 2, 3});
    Restart();
    GameState::Init();
    EXPECT_EQ(GameState::StoredRound(), (std::vector<int>{1, 2, 3})) << "not one of the values a start resets";
    // Storing an empty list is how a round is cleared. The restart shows that the clearing reaches
    // the file and that the old numbers do not come back.
    GameState::SetStoredRound({});
    Restart();
    GameState::Init();
    EXPECT_TRUE(GameState::StoredRound().empty());
}

TEST_F(GameStateTest, SavedAtFrameEndsAScoreThatPassesTheBestIsReportedOnceAFrame) {
    GameState::Init();
    // From here on a new best waits for EndFrame. Without this mode SetScore reports at once, as
    // an earlier test shows with its score of 50, and the nine points below would each be a new
    // best.
    GameState::SaveAtFrameEnds(true);
    for (int point = 1; point <= 9; ++point) GameState::SetScore(point);
    EXPECT_TRUE(service.Reports().empty()) << "nothing is reported point by point";
    GameState::EndFrame();
    ASSERT_EQ(service.Reports().size(), 1u);
    EXPECT_EQ(service.Reports()[0].score, 9);
    // Nothing was set since the last frame end, so the best of 9 must not be reported a second
    // time.
    GameState::EndFrame();
    EXPECT_EQ(service.Reports().size(), 1u) << "a frame that passes nothing reports nothing";
    // Below the best, nothing is reported; the frame's values are in the file once its write is done.
    GameState::SetScore(3);
    GameState::EndFrame();
    // The write may still be under way when EndFrame returns, so the test waits for it before it
    // opens the file.
    GameState::WaitForSaves();
    EXPECT_EQ(service.Reports().size(), 1u);
    EXPECT_EQ(OpenStore()->LoadInt(GameState::tScore, 0), 3);
    EXPECT_EQ(OpenStore()->LoadInt(GameState::tTopScore, 0), 9);
    // A best reached in a frame that never ended is still reported when the game leaves.
    GameState::SetScore(12);
    // Turning the mode off reports the 12 that was still waiting. It also puts the static state
    // back to saving at once, so the mode does not reach the next test.
    GameState::SaveAtFrameEnds(false);
    ASSERT_EQ(service.Reports().size(), 2u);
    EXPECT_EQ(service.Reports()[1].score, 12);
}

}  // namespace
