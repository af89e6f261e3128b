/*
 * Checks that an unfinished round is kept in the data folder and given back by the play button,
 * while an ended, tutorial or damaged one is not. The in-process tests open a PlayScene on a
 * temporary folder, let a block destroy it, and open a second one on the same folder, so the
 * folder object must outlive both. The kill tests run the built program through a shell and
 * compare the JSON of its state command from before the kill with that of a restart. RoundOf picks
 * the values compared there, so a value it leaves out needs a check of its own.
 */
#include "board/Block.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "play/Round.h"
#include "state/GameState.h"
#include "support/PlayScene.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

using play_testing::PlayScene;
using state::GameState;

// The path comes from a macro that the build must define; the kill tests need the program as a
// process of its own.
const std::string kBinary = SIXFOLD_BINARY;

// What a resumed round must give back exactly, from the script's state.
nlohmann::json RoundOf(const nlohmann::json& state) {
    // Each slot is cut down to four values, its bricks to their number, so two states compare
    // equal without the bricks' other details.
    nlohmann::json slots = nlohmann::json::array();
    for (const auto& slot : state["play"]["slots"])
        slots.push_back({slot["figureIndex"], slot["rotation"], slot["colorIndex"], slot["bricks"].size()});
    // Starts as null and becomes an object at the first name assigned.
    nlohmann::json counters;
    for (const char* name : {"Score", "DeletedSide", "HammerCount", "AcquiredHammer", "AcquiredHammerTime",
                             "ResetCount", "AcquiredReset", "AcquiredResetTime", "ContinueCount"})
        counters[name] = state["state"][name];
    // Nested pairs that begin with a string build a JSON object, so a failed comparison prints the
    // differing values under their names.
    return {{"board", state["board"]},        {"slots", slots},
            {"figures", state["play"]["figures"]}, {"counters", counters},
            {"sideNumber", state["cube"]["SideNumber"]}, {"angle", state["cube"]["angle"]},
            {"euler", state["cube"]["euler"]}};
}

// Asks whether the button is really shown, parents included, so this is false during play as well
// as on a home screen with no stored round.
bool Offered(PlayScene& play) { return play.Engine().GetScene().Find("newGameButton")->ActiveInHierarchy(); }

// The game begins 2.5 s after the press, so the wait of 2.6 s ends just inside the running round.
void Play(PlayScene& play) {
    play.Run("click playButton");
    play.Run("wait 2.6");
}

// Two figures placed by the keys on a turned cube, and counters of the power-ups that the round must keep.
void PlaySomeRound(PlayScene& play) {
    // The turned cube makes SideNumber, angle and euler differ from a fresh game, so that a resume
    // which forgot them would fail.
    play.Run("key right");
    play.Run("key up");
    play.Run("wait 0.5");
    // Fixed offers replace the random ones: a single brick in the first slot and a pair, turned by
    // 90, in the second.
    play.Run("dev offer 0 0 0 3");
    play.Run("dev offer 1 1 90 4");
    // Keys 1 and 2 pick up the first and second slot; space and enter both drop the figure held.
    // The frames between let each step settle.
    for (const char* line : {"key 1", "frames 8", "key left", "key space", "frames 8", "key 2", "frames 8", "key enter",
                             "frames 8"})
        play.Run(line);
    // One point for each brick: 1 for the single and 2 for the pair. A failure here leaves this
    // helper only, and the calling test runs on.
    ASSERT_EQ(play.State()["state"]["Score"], 3);
    // These are set after the last drop, so a quit must keep them too and not just what the drop
    // stored.
    play.Run("dev set ResetCount 1");
    play.Run("dev set AcquiredReset 1");
    play.Run("dev set ContinueCount 1");
}

TEST(RoundKeeperTest, AfterAQuitPlayResumesTheRoundExactlyAndItsCooldownCountsOn) {
    const testing_support::TempFolder folder("round");
    nlohmann::json kept;
    {
        // The end of this block destroys the scene, which stands for a normal quit.
        PlayScene play(540, 960, PlayScene::Start::Playing, folder.String());
        EXPECT_FALSE(Offered(play));
        PlaySomeRound(play);
        play.Run("dev set AcquiredResetTime 20");
        // Must be read before the scene closes; it is what the second scene has to match.
        kept = RoundOf(play.State());
    }
    PlayScene again(540, 960, PlayScene::Start::Home, folder.String());
    EXPECT_TRUE(Offered(again)) << "the home screen offers the round";
    EXPECT_EQ(again.State()["state"]["Score"], 0) << "nothing of it shows before play";
    Play(again);
    // This comes 2.6 s after the press and still expects a cooldown of 20, so the seconds before
    // the round begins must not be counted off.
    EXPECT_EQ(RoundOf(again.State()), kept);
    EXPECT_FALSE(Offered(again));
    EXPECT_FALSE(GameState::EndGame());
    again.Run("wait 2");
    // Two seconds of play take 20 down to 18.
    EXPECT_EQ(again.State()["state"]["AcquiredResetTime"], 18) << "the cooldown counts on";
    // The resumed round is played on like any other.
    again.Run("dev offer 2 0 0 5");
    // The third slot's single brick adds one point to the 3 resumed.
    for (const char* line : {"key 3", "frames 8", "key down", "key space", "frames 8"}) again.Run(line);
    EXPECT_EQ(again.State()["state"]["Score"], 4);
}

// Starting afresh must clear the store as well as the screen, so the test looks again with a third
// scene on the same folder.
TEST(RoundKeeperTest, NewGameBesidePlayStartsAfreshAndTheOldRoundIsGone) {
    const testing_support::TempFolder folder("round");
    {
        PlayScene play(540, 960, PlayScene::Start::Playing, folder.String());
        PlaySomeRound(play);
    }
    {
        PlayScene home(540, 960, PlayScene::Start::Home, folder.String());
        ASSERT_TRUE(Offered(home));
        home.Run("click newGameButton");
        home.Run("wait 2.6");
        EXPECT_EQ(home.State()["state"]["Score"], 0);
        // PlaySomeRound left ResetCount at 1, so 0 shows that the power-up counters start over
        // along with the score.
        EXPECT_EQ(home.State()["state"]["ResetCount"], 0);
        EXPECT_TRUE(home.FilledFrontCells().empty());
        for (int face = 0; face < 6; ++face) EXPECT_TRUE(home.FaceFree(face)) << face;
        EXPECT_FALSE(Offered(home));
        // Leaving this fresh game for the home screen ends it too.
        home.Run("click pauseButton");
        home.Run("click homeButton2");
        home.Run("wait 2.5");
    }
    PlayScene later(540, 960, PlayScene::Start::Home, folder.String());
    EXPECT_FALSE(Offered(later));
    // Checks the store itself, since a hidden button alone could also mean a round that is kept
    // but not offered.
    EXPECT_TRUE(GameState::StoredRound().empty());
}

// Both ways of ending a round must empty the store at once, and it must still be empty for the
// next start.
TEST(RoundKeeperTest, GameOverAndLeavingForHomeEndTheRound) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; one that
        // captures would not convert.
        void (*end)(PlayScene&);
    };
    const Case cases[] = {
        {"game over", [](PlayScene& play) { play.PlayLastFigure(); }},
        {"home from the pause popup",
         [](PlayScene& play) {
             play.Run("click pauseButton");
             play.Run("click homeButton2");
             play.Run("frames 1");
         }},
    };
    for (const Case& c : cases) {
        const testing_support::TempFolder folder("round");
        {
            PlayScene play(540, 960, PlayScene::Start::Playing, folder.String());
            PlaySomeRound(play);
            // Without this the check for an empty store after the end would pass even if nothing
            // had ever been stored.
            ASSERT_FALSE(GameState::StoredRound().empty()) << c.what << ": kept after the drops";
            c.end(play);
            EXPECT_TRUE(GameState::StoredRound().empty()) << c.what;
        }
        PlayScene again(540, 960, PlayScene::Start::Home, folder.String());
        EXPECT_FALSE(Offered(again)) << c.what;
    }
}

// A tutorial figure scores like any other, yet must leave no stored round behind. The next start
// therefore has nothing to offer, and play leads to a normal game with a score of 0.
TEST(RoundKeeperTest, TheTutorialIsNeverResumed) {
    const testing_support::TempFolder folder("round");
    {
        PlayScene first(540, 960, PlayScene::Start::FirstRun, folder.String());
        Play(first);
        first.Drop(0, 5, 0, 1, {0, 3});
        // Proves that the drop counted, so the empty store below is not just the result of a
        // figure that missed.
        ASSERT_GT(GameState::Score(), 0) << "a tutorial figure was placed";
        EXPECT_TRUE(GameState::StoredRound().empty());
    }
    PlayScene again(540, 960, PlayScene::Start::Home, folder.String());
    EXPECT_FALSE(Offered(again));
    Play(again);
    EXPECT_EQ(GameState::Score(), 0);
    EXPECT_EQ(GameState::Tutorial(), GameState::tutorialFinish) << "a normal game follows the interrupted tutorial";
}

TEST(RoundKeeperTest, ADamagedStoredRoundIsDroppedWithALogLineAndAFreshGameStarts) {
    // A list of the wrong length, and one whose board has a full face that no clearing would ever take away.
    play::Round full;
    // Gives the round one offer, then encodes it, so the list has the right length and its fault
    // lies in the board alone.
    full.offers[0] = {0, 0, 1, false};
    std::vector<int> fullFace = full.Encode();
    // The last kBlocks numbers of the encoded list describe the board; writing 2 into all of them
    // fills every face.
    std::fill(fullFace.end() - play::Round::kBlocks, fullFace.end(), 2);
    // Each list is paired with the words its log line must contain, so it has to be refused for
    // its own reason and not for some other one.
    const std::pair<const char*, std::vector<int>> cases[] = {{"holds 3 numbers", {1, 2, 3}}, {"is full", fullFace}};
    for (const auto& damaged : cases) {
        const std::string reason = damaged.first;
        const testing_support::TempFolder folder("round");
        {
            PlayScene home(540, 960, PlayScene::Start::Home, folder.String());
            // Written while a scene is open, as the setter works on the store of the running game;
            // the next scene on this folder then finds the list.
            GameState::SetStoredRound(damaged.second);
        }
        // Capturing has to begin before the scene is built, because the line is logged while it
        // starts up.
        engine::Log::StartCapture();
        std::optional<PlayScene> play;
        play.emplace(540, 960, PlayScene::Start::Home, folder.String());
        const auto lines = engine::Log::Captured();
        engine::Log::StopCapture();
        // Both texts must stand in the same line; found in two separate lines they would not
        // count.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("damaged and was dropped") != std::string::npos && line.find(reason) != std::string::npos;
        })) << reason;
        EXPECT_FALSE(Offered(*play));
        EXPECT_TRUE(GameState::StoredRound().empty());
        Play(*play);
        EXPECT_EQ(play->State()["state"]["Score"], 0);
        for (int face = 0; face < 6; ++face) EXPECT_TRUE(play->FaceFree(face)) << reason << " face " << face;
    }
}

// The game run headless on a script that arrives through a pipe, so that it can be killed between two lines.
TEST(RoundKeeperTest, AKillBetweenTwoDropsResumesEveryValueOfTheLastDrop) {
    const testing_support::TempFolder folder("round-kill");
    const std::string dir = folder.String();
    const std::string run = kBinary + " --headless --seed 3 --data-dir " + dir;
    // The doubled backslashes leave \n for the shell's printf to turn into line ends. Figure 6 is
    // the square of four bricks, which gives the score of 4 below. The closing state line prints
    // the JSON to compare with.
    const std::string firstDrop =
        "frames 1\\ndev set Tutorial 7\\nclick playButton\\nwait 2.6\\ndev offer 0 6 0 3\\nkey 1\\nframes 8\\n"
        "key space\\nframes 8\\nstate\\n";
    // Descriptor 3 keeps the pipe open, so the program does not meet the end of its script after
    // the first printf. The loop waits up to 300 times 0.1 s, about 30 s, for the state to reach
    // the output file. Then the second figure is picked up but not dropped, and kill -9 ends the
    // process with no chance to save on exit: whatever comes back was written by the drop.
    const auto killed = testing_support::RunProgram(
        "mkfifo " + dir + "/in && (" + run + " --script " + dir + "/in > " + dir + "/out 2>/dev/null & p=$!; exec 3>" +
        dir + "/in; printf '" + firstDrop + "' >&3; i=0; while [ $i -lt 300 ] && ! grep -q frame " + dir +
        "/out; do sleep 0.1; i=$((i+1)); done; printf 'key 2\\nframes 4\\n' >&3; sleep 0.3; kill -9 $p; wait $p; "
        "exec 3>&-; cat " + dir + "/out)");
    ASSERT_FALSE(killed.out.empty()) << killed.err;
    // The output must be this one JSON value, as parsing fails on text after it; the lines sent
    // after state print nothing.
    const auto before = nlohmann::json::parse(killed.out);
    ASSERT_EQ(before["state"]["Score"], 4) << "the square was placed";

    const auto resumed = testing_support::RunProgram(
        "printf 'frames 1\\nlocate newGameButton\\nclick playButton\\nwait 2.6\\nstate\\nquit\\n' | " + run +
        " --script -");
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    // The first output line answers locate and the rest answers state, so the text is split at the
    // first line end.
    const auto newline = resumed.out.find('\n');
    EXPECT_TRUE(nlohmann::json::parse(resumed.out.substr(0, newline))["visible"].get<bool>());
    const auto after = nlohmann::json::parse(resumed.out.substr(newline + 1));
    EXPECT_EQ(after["board"], before["board"]);
    EXPECT_EQ(after["state"]["Score"], before["state"]["Score"]);
    // TopScore is not part of RoundOf and needs this check of its own.
    EXPECT_EQ(after["state"]["TopScore"], 4) << "the best the drop set";
    EXPECT_EQ(RoundOf(after), RoundOf(before)) << "every value of the round the drop changed";
}

// Runs the game headless on `script` through a pipe and kills it (kill -9) a few frames after the script's `state`
// line has answered; returns that answer.
nlohmann::json StateBeforeKill(const std::string& dir, const std::string& run, const std::string& script) {
    // Polls up to 600 times 0.1 s, about 60 s, since the scripts used here include whole adverts.
    // The lines in script must be escaped for printf and must contain no single quote, which would
    // end the shell's quoting.
    const auto killed = testing_support::RunProgram(
        "mkfifo " + dir + "/in && (" + run + " --script " + dir + "/in > " + dir + "/out 2>/dev/null & p=$!; exec 3>" +
        dir + "/in; printf '" + script + "' >&3; i=0; while [ $i -lt 600 ] && ! grep -q frame " + dir +
        "/out; do sleep 0.1; i=$((i+1)); done; printf 'frames 4\\n' >&3; sleep 0.3; kill -9 $p; wait $p; "
        "exec 3>&-; cat " + dir + "/out)");
    // An ASSERT cannot be used in a function that returns a value, so a failure is noted here and
    // null returned; the caller must test for null.
    EXPECT_FALSE(killed.out.empty()) << killed.err;
    if (killed.out.empty()) return {};
    return nlohmann::json::parse(killed.out);
}

// A grant of each advert, and the hammer's strike, changes the round as a drop does: a kill right after it and a
// restart give it back.
TEST(RoundKeeperTest, AKillRightAfterAGrantResumesTheRoundWithIt) {
    const std::string start = "frames 1\\ndev set Tutorial 7\\nclick playButton\\nwait 2.6\\ndev rest\\nwait 1\\n";
    // Lets the advert run for 5.2 s, closes it, and leaves three frames for the grant to take
    // effect and be stored.
    const std::string watch = "wait 5.2\\nclick advertCloseButton\\nframes 3\\n";
    // Only the eight corners and two cells of the front face, which do not touch, left free: a single brick
    // fills one, and neither the pair nor the other figure on offer fits anywhere.
    std::string gameOver;
    for (int face = 0; face < 6; ++face)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                // Four corner cells on each of six faces make 24 cells, the eight corners of the
                // cube seen from three sides. As they stay free, no face is full and none is
                // cleared.
                const bool corner = (x == 0 || x == 3) && (y == 0 || y == 3);
                // Cells 1,1 and 2,2 of face 2 meet only diagonally, so the pair cannot lie across
                // them.
                const bool hole = face == 2 && x == y && (x == 1 || x == 2);
                // The colour runs from 1 to 7 and is never 0, which means empty: face 2, x 1, y 0
                // gives 1 + 3 % 7 = 4.
                if (!corner && !hole)
                    gameOver += "dev fill " + std::to_string(face) + " " + std::to_string(x) + " " + std::to_string(y) +
                                " " + std::to_string(1 + (face + x + y) % 7) + "\\n";
            }
    // Offers the single brick, the pair and the square, and drops the single. The other two then
    // fit nowhere, which ends the game; the wait lets the continue button come up.
    gameOver += "dev offer 0 0 0 3\\ndev offer 1 1 0 2\\ndev offer 2 6 0 3\\nkey 1\\nframes 8\\nkey space\\nframes 8\\n"
                "wait 3.1\\n";
    struct Case {
        const char* what;
        std::string script;
        // Runs twice, on the state before the kill and on the resumed one, so it must hold for
        // both.
        std::function<void(const nlohmann::json&)> check;
    };
    const Case cases[] = {
        {"hammer", "dev fill 2 1 1 3\\nclick hammerButton\\n" + watch,
         [](const nlohmann::json& state) {
             EXPECT_EQ(state["state"]["AcquiredHammer"], 1);
             EXPECT_TRUE(state["hammer"]["canUse"]);
         }},
        {"strike", "dev fill 2 1 1 3\\ndev fill 2 2 2 4\\nclick hammerButton\\n" + watch + "key down\\nframes 1\\nkey space\\nframes 3\\n",
         [](const nlohmann::json& state) {
             // The strike uses up the hammer but not the count of hammers acquired, which stays at
             // 1.
             EXPECT_EQ(state["state"]["AcquiredHammer"], 1);
             EXPECT_FALSE(state["hammer"]["canUse"]);
             int filled = 0;
             for (const auto& column : state["board"][2])
                 for (const auto& cell : column) filled += cell.get<int>() != 0 ? 1 : 0;
             EXPECT_EQ(filled, 1) << "one of the two cells was struck";
         }},
        {"refresh", "click refreshButton\\n" + watch,
         [](const nlohmann::json& state) { EXPECT_EQ(state["state"]["AcquiredReset"], 1); }},
        {"continue", gameOver + "click ContinueButton\\n" + watch,
         [](const nlohmann::json& state) {
             EXPECT_EQ(state["state"]["ContinueCount"], 1);
             EXPECT_FALSE(state["state"]["EndGame"]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case keeps one case's stored round and pipe away from the next.
        const testing_support::TempFolder folder(std::string("round-grant-") + c.what);
        const std::string dir = folder.String();
        const std::string run = kBinary + " --headless --seed 5 --data-dir " + dir;
        const nlohmann::json before = StateBeforeKill(dir, run, start + c.script + "state\\n");
        ASSERT_FALSE(before.is_null());
        c.check(before);
        const auto resumed = testing_support::RunProgram(
            "printf 'frames 1\\nclick playButton\\nwait 2.6\\nstate\\nquit\\n' | " + run + " --script -");
        ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
        const auto after = nlohmann::json::parse(resumed.out);
        c.check(after);
        EXPECT_EQ(after["board"], before["board"]);
        // Narrower than in the drop test: the cooldown times, which count down as the game runs,
        // are left out here.
        EXPECT_EQ(RoundOf(after)["slots"], RoundOf(before)["slots"]);
        for (const char* counter : {"Score", "HammerCount", "AcquiredHammer", "ResetCount", "AcquiredReset", "ContinueCount"})
            EXPECT_EQ(after["state"][counter], before["state"][counter]) << counter;
    }
}

}  // namespace
