// A few thousand frames of random play through the whole game scene: drags, figure drops, swipes, taps,
// keys, clicks of the named buttons, developer commands and forced game overs, with the board, the slots
// and the score checked after every step.

#include "board/Block.h"
#include "board/Figures1010.h"
#include "board/ThemePreset.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "headless/ScriptRunner.h"
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>

namespace {

using play_testing::PlayScene;

constexpr std::uint64_t kSeed = 20240611;
constexpr std::uint64_t kFrames = 10000;

// Popups whose main button quits the game: the soak closes them before anything else can press it.
bool QuitQuestionOpen(const nlohmann::json& popups) {
    return std::any_of(popups.begin(), popups.end(),
                       [](const nlohmann::json& name) { return name == "quitPopUp" || name == "updatePopup"; });
}

bool PopupOpen(const nlohmann::json& popups, const char* wanted) {
    return std::any_of(popups.begin(), popups.end(), [wanted](const nlohmann::json& name) { return name == wanted; });
}

// Picks the random steps and runs them; every line it makes is one the runner must accept.
class RandomPlayer {
public:
    explicit RandomPlayer(PlayScene& scene) : play(scene), runner(scene.Engine(), ignored) {
        scene.Game().Register(runner);
        colours = int(scene.Board().theme->spriteColors.size());
        shapes = int(board::Figures1010::Figures().size());
    }

    // One random step, chosen from what the game shows now.
    void Step(const nlohmann::json& state) {
        if (QuitQuestionOpen(state["screens"]["popups"])) return Run("key escape");
        // A service screen covers the game until it is closed; leave it soon, so that most steps play.
        if (state["services"]["screenOpen"].get<bool>() && Pick(0, 1) == 0) return Run("key escape");
        switch (Pick(0, 10)) {
            case 0:
                return Run("drag " + Point() + " " + Point() + " " + Seconds(0.4));
            case 1:
            case 2:
                return DropFigure();
            case 3:
                return Run(std::string("swipe ") + Choice(std::array{"left", "right", "up", "down"}));
            case 4:
                return Run("tap " + Point());
            case 5:
                return Run(std::string("key ") +
                           Choice(std::array{"escape", "left", "right", "up", "down", "q", "e", "space", "enter"}));
            case 6:
            case 7:
                return ClickSomething();
            case 8:
                return Developer();
            case 9:
                return ForceGameOver(state);
            default:
                return Run("frames " + std::to_string(Pick(1, 30)));
        }
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    template <typename T, std::size_t N>
    T Choice(const std::array<T, N>& options) {
        return options[std::size_t(Pick(0, int(N) - 1))];
    }
    // A point on the screen, or now and then far off it.
    std::string Point() {
        if (Pick(0, 19) == 0) return Choice(std::array{"-1e12 500", "766 1e12", "1e39 -1e39", "540 -5"});
        return std::to_string(Pick(0, 1080)) + " " + std::to_string(Pick(0, 1920));
    }
    std::string Seconds(double longest) {
        return std::to_string(std::uniform_real_distribution<double>(0.0, longest)(random));
    }

    void Run(const std::string& line) {
        const auto error = runner.Execute(line);
        ASSERT_FALSE(error.has_value()) << line << ": " << *error;
    }

    // Lifts a slot's figure and lets it go over a cell of the front face or just beyond it.
    void DropFigure() {
        const int slot = Pick(0, 2);
        if (play.BrickCentres(slot).empty()) return Run("frames 1");
        const glm::vec2 at = play.LiftAndAim(slot, {Pick(-1, 4), Pick(-1, 4)});
        Run("release " + std::to_string(at.x) + " " + std::to_string(at.y));
    }

    void ClickSomething() {
        static constexpr std::array kNames{"playButton",   "pauseButton",     "resumeButton",      "homeButton1",
                                           "homeButton2",  "retryButton",     "ContinueButton",    "bgmButton",
                                           "effectButton", "vibrationButton", "leaderboardButton", "achievementsButton",
                                           "LeftRotationButton",   "RightRotationButton",     "hammerButton",      "refreshButton"};
        const char* name = Choice(kNames);
        const engine::GameObject* object = play.Engine().GetScene().Find(name);
        if (object && runner.Locate(*object)["visible"].get<bool>()) Run(std::string("click ") + name);
    }

    void Developer() {
        const auto cell = [this] {
            return std::to_string(Pick(0, 5)) + " " + std::to_string(Pick(0, 3)) + " " + std::to_string(Pick(0, 3));
        };
        switch (Pick(0, 6)) {
            case 0:
                return Run("dev fill " + cell() + " " + std::to_string(Pick(0, colours - 1)));
            case 1:
                return Run("dev remove " + cell());
            case 2:
                return Run("dev offer " + std::to_string(Pick(0, 2)) + " " + std::to_string(Pick(0, shapes - 1)) + " " +
                           std::to_string(90 * Pick(0, 3)) + " " + std::to_string(Pick(1, colours - 1)));
            case 3:
                return Run("dev rest");
            case 4:
                return Run("dev init");
            case 5:
                return Run(std::string("dev set ") + Choice(std::array{"BgmState", "EffectState", "VibrationState"}) +
                           " " + Choice(std::array{"true", "false"}));
            default:
                return Run("dev set HammerCount " + std::to_string(Pick(0, 3)));
        }
    }

    // While a game is played: fills every cell but the corners, offers figures larger than one brick, and
    // lets the play loop find that nothing fits.
    void ForceGameOver(const nlohmann::json& state) {
        if (!state["screens"]["playing"].get<bool>() || state["state"]["EndGame"].get<bool>()) return;
        play.LeaveOnlyCorners();
        for (int slot = 0; slot < 3; ++slot)
            Run("dev offer " + std::to_string(slot) + " " + std::to_string(Pick(1, shapes - 1)) + " 0 " +
                std::to_string(Pick(1, colours - 1)));
        play.Controller().CheckFinish();
        Run("wait " + Seconds(4.0));
    }

    PlayScene& play;
    std::ostringstream ignored;
    headless::ScriptRunner runner;
    std::mt19937 random{std::uint32_t(kSeed)};
    int colours = 0;
    int shapes = 0;
};

TEST(RandomPlaySoakTest, TheGameKeepsItsInvariantsUnderRandomInput) {
    PlayScene play(1080, 1920);
    engine::Random::Seed(kSeed);
    RandomPlayer player(play);
    const int colours = int(play.Board().theme->spriteColors.size());
    nlohmann::json before = play.State();
    int newGames = 0;
    for (int step = 0; engine::Time::FrameCount() < kFrames; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step << ", frame " << engine::Time::FrameCount());
        player.Step(before);
        if (testing::Test::HasFatalFailure()) return;
        ASSERT_FALSE(play.Engine().QuitRequested()) << "the soak closes the quit question before anything presses it";
        const nlohmann::json after = play.State();
        for (const auto& face : after["board"])
            for (const auto& column : face)
                for (const auto& cell : column) ASSERT_TRUE(cell >= 0 && cell < colours) << cell;
        ASSERT_LE(after["play"]["slots"].size(), 3u);
        ASSERT_LE(after["play"]["figures"].size(), 3u);
        const int scoreBefore = before["state"]["Score"].get<int>();
        const int score = after["state"]["Score"].get<int>();
        if (score < scoreBefore) {
            // Only leaving a game (home or retry, from the pause or the game-over popup) starts a new one.
            const auto& popups = before["screens"]["popups"];
            ASSERT_TRUE(PopupOpen(popups, "gameOverPopup") || PopupOpen(popups, "homePopUp"))
                << "the score fell from " << scoreBefore << " to " << score << " within a game";
            ASSERT_EQ(score, 0) << "a new game starts at 0";
            ++newGames;
        }
        before = after;
    }
    EXPECT_GT(newGames, 0) << "the soak saw a game with points end and a new one begin";
}

}  // namespace
