// Scripts against the whole game: the first line of a script, an offer before the play loop has started,
// the values `dev set` accepts, and a script path that names a folder.

#include "headless/ScriptRunner.h"
#include "scene/GameScene.h"
#include "state/GameState.h"
#include "support/PlayScene.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using play_testing::PlayScene;
using state::GameState;

// Path of the game program from a build macro; RunScript and the folder test start it as a
// separate process, while the other tests drive a PlayScene in this one.
const std::string kBinary = SIXFOLD_BINARY;

// Runs the game headless on a script, in a data folder of its own.
testing_support::ProgramResult RunScript(const std::string& script) {
    // A folder per run keeps saved progress from one script out of the next.
    const testing_support::TempFolder folderGuard{"game-script"};
    const std::string folder = folderGuard.String();
    // The temporary stream closes here, so the script is fully on disk before the game reads it.
    std::ofstream(folder + "/run.script") << script;
    return testing_support::RunProgram(kBinary + " --headless --seed 5 --data-dir " + folder + " --script " + folder +
                                       "/run.script");
}

// The error a line gets, from a runner of its own: the scene's runner turns every error into a failure.
std::string Refusal(PlayScene& play, const std::string& line) {
    // The probe needs somewhere to print; its output plays no part in the result.
    std::ostringstream ignored;
    headless::ScriptRunner probe(play.Engine(), ignored);
    // Gives the probe the game's own commands, so that it handles the dev lines against the same
    // running game.
    play.Game().Register(probe);
    // An accepted line has no error and yields an empty string. A test searching that for a
    // message then fails, so a line that is wrongly accepted does not slip by.
    return probe.Execute(line).value_or("");
}

// Nothing waits before the click, so the button must already be there when the first line runs.
// The wait comes after it, to let the game screen open.
TEST(GameScriptTest, AClickOnTheFirstLineStartsTheGame) {
    auto run = RunScript("click playButton\nwait 3\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto state = nlohmann::json::parse(run.out);
    EXPECT_EQ(state["screens"]["screen"], "game");
    EXPECT_EQ(state["play"]["pool"]["size"], 100) << "the play loop has started";
}

// The same offer is tried twice: before the play loop exists it must be refused with exit code 1
// and its line number, and after the click and the wait it must put figure 1 into slot 0.
TEST(GameScriptTest, AnOfferBeforeTheGameScreenFailsWithItsLine) {
    auto early = RunScript("dev offer 0 1 0 1\n");
    EXPECT_EQ(early.exitCode, 1) << "an error, not a crash";
    EXPECT_NE(early.err.find("run.script:1: 'dev offer' needs the play loop set up"), std::string::npos) << early.err;

    auto later = RunScript("click playButton\nwait 3\ndev offer 0 1 0 1\nstate\n");
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_EQ(nlohmann::json::parse(later.out)["play"]["slots"][0]["figureIndex"], 1);
}

// Angles are not wrapped: 360 and 450 are refused although they equal 0 and 90 as turns. The
// accepted 270 is read back from the slot to show that it was stored as given.
TEST(GameScriptTest, AnOfferTakesOnlyTheFourRotations) {
    PlayScene play(1080, 1920);
    for (const char* line : {"dev offer 0 1 -90 1", "dev offer 0 1 360 1", "dev offer 0 1 450 1"})
        EXPECT_NE(Refusal(play, line).find("a rotation is 0, 90, 180 or 270"), std::string::npos) << line;
    play.Run("dev offer 0 1 270 1");
    EXPECT_EQ(play.State()["play"]["slots"][0]["rotation"], 270);
}

TEST(GameScriptTest, AScriptThatIsAFolderIsRefused) {
    const testing_support::TempFolder folderGuard{"script-folder"};
    const std::string folder = folderGuard.String();
    // The data folder doubles as the script path. On Linux a file stream can open a folder and
    // read nothing from it, so without a check of its own the run could pass for an empty script.
    auto run = testing_support::RunProgram(kBinary + " --headless --data-dir " + folder + " --script " + folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("is a folder"), std::string::npos) << run.err;
}

// Each refused line is paired with the message it must give, then the accepted ends of the ranges
// are run. Tutorial takes fractions, so 3.1 passes while 7.5 fails for being above 7.
TEST(GameScriptTest, SetTakesOnlyWhatEachGameStateValueCanHold) {
    PlayScene play(1080, 1920, PlayScene::Start::Home);
    struct Refused {
        const char* line;
        const char* message;
    };
    // Comparisons with nan are false, so a range test that looks for values below 0 or above 7
    // would let it through; it has a row of its own, as do both infinities. The largest 32-bit
    // integer is refused for Score because its limit is 1000000000.
    const Refused refused[] = {
        {"dev set StartSide 99", "StartSide takes a whole number from 0 to 5"},
        {"dev set StartSide -1", "StartSide takes a whole number from 0 to 5"},
        {"dev set HammerCount -1", "HammerCount takes a whole number from 0"},
        {"dev set Score -3", "Score takes a whole number from 0"},
        {"dev set Score 2147483647", "Score takes a whole number from 0 to 1000000000"},
        {"dev set AcquiredHammer 3", "AcquiredHammer takes a whole number from 0 to 2"},
        {"dev set AcquiredReset 3", "AcquiredReset takes a whole number from 0 to 2"},
        {"dev set ContinueCount -1", "ContinueCount takes a whole number from 0"},
        {"dev set InterstitialCount -2", "InterstitialCount takes a whole number from 0"},
        {"dev set Tutorial nan", "Tutorial takes a stage from 0 to 7"},
        {"dev set Tutorial inf", "Tutorial takes a stage from 0 to 7"},
        {"dev set Tutorial -inf", "Tutorial takes a stage from 0 to 7"},
        {"dev set Tutorial 1e30", "Tutorial takes a stage from 0 to 7"},
        {"dev set Tutorial 7.5", "Tutorial takes a stage from 0 to 7"},
        {"dev set Tutorial -0.1", "Tutorial takes a stage from 0 to 7"},
        {"dev set BgmState maybe", "BgmState takes true or false"},
    };
    // Taken before the refused lines run. The probes act on this same game, so any value they
    // changed would show in the comparison afterwards.
    const nlohmann::json before = play.State()["state"];
    for (const auto& r : refused) EXPECT_NE(Refusal(play, r.line).find(r.message), std::string::npos) << r.line;
    EXPECT_EQ(play.State()["state"], before) << "a refused value changes nothing";

    // The ends of each range are values a game holds.
    for (const char* line : {"dev set StartSide 5", "dev set StartSide 0", "dev set HammerCount 0",
                             "dev set AcquiredHammer 2", "dev set Tutorial 0", "dev set Tutorial 3.1",
                             "dev set Tutorial 7", "dev set InterstitialCount 0", "dev set Score 1000000000"})
        play.Run(line);
    // The accepted lines run in order, so the last one for each value counts: StartSide goes to 5
    // and then 0, and Tutorial goes through 0 and 3.1 to 7.
    EXPECT_EQ(GameState::StartSide(), 0);
    EXPECT_EQ(GameState::AcquiredHammer(), 2);
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 7.0f);
    EXPECT_EQ(GameState::Score(), 1000000000);
}

}  // namespace
