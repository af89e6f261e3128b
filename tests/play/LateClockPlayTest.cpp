#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "rotation/CubeRules.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using play_testing::PlayScene;
using play_testing::ViewCell;
using state::GameState;

constexpr std::uint64_t kSeed = 20261223;
constexpr int kSquare = 6;
constexpr int kSingle = 0;
const std::set<ViewCell> kSquareCells{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
const rotation::CubeRules::SideOrder kRest{0, 1, 2, 3, 4, 5};

// Everything a player could see or a script read at one moment, with times told from the clock's start:
// a sound's time as the frame it played in.
nlohmann::json Snapshot(PlayScene& play, double clockStart) {
    nlohmann::json seen = play.State();
    seen.erase("time");
    for (auto& effect : seen["audio"]["effects"]) {
        effect["frame"] = std::lround((effect["time"].get<double>() - clockStart) * 60.0);
        effect.erase("time");
    }
    const glm::quat turn = play.Controller().cube->GetTransform().LocalRotation();
    seen["cube"] = {turn.w, turn.x, turn.y, turn.z};
    seen["sides"] = GameState::SideNumber();
    seen["canTouch"] = GameState::CanTouch();
    seen["score"] = GameState::Score();
    return seen;
}

// Plays the whole game scene through the script runner on a clock that reads `clockStart` before the first
// frame: a square dropped on the front face, a turn to the left and one back to rest with the rotation
// buttons, and a single that fills the front face, which clears. Returns what was seen along the
// way; checks on the way that each step did what it should.
std::vector<nlohmann::json> PlayDropTurnClear(double clockStart) {
    engine::Random::Seed(kSeed);
    PlayScene play{1080, 1920, PlayScene::Start::Playing, {}, clockStart};
    std::vector<nlohmann::json> seen;
    auto look = [&] { seen.push_back(Snapshot(play, clockStart)); };

    play.Drop(1, kSquare, 0, 3, {1, 1});
    look();
    play.Run("wait 0.5");
    look();
    EXPECT_EQ(play.FilledFrontCells(), kSquareCells);

    struct Turn {
        const char* button;
        rotation::CubeRules::SideOrder sides;
    };
    for (const auto& [button, sides] : {Turn{"LeftRotationButton", {3, 0, 2, 5, 4, 1}}, Turn{"RightRotationButton", kRest}}) {
        play.Run(std::string("click ") + button);
        look();
        play.Run("wait 0.3");
        look();
        play.Run("wait 0.6");
        look();
        EXPECT_EQ(GameState::SideNumber(), sides) << button;
        EXPECT_TRUE(GameState::CanTouch()) << "the turn by " << button << " has ended";
    }

    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (!kSquareCells.contains({x, y}) && ViewCell{x, y} != ViewCell{0, 0})
                play.Run("dev fill 2 " + std::to_string(x) + " " + std::to_string(y) + " 5");
    const int deleted = GameState::DeletedSide();
    play.Drop(1, kSingle, 0, 2, {0, 0});
    look();
    EXPECT_EQ(GameState::DeletedSide(), deleted + 1) << "the front face was full";
    EXPECT_TRUE(play.FilledFrontCells().empty());
    play.Run("wait 0.3");
    look();
    play.Run("wait 0.6");
    look();
    EXPECT_TRUE(GameState::CanTouch()) << "the clear has ended";
    EXPECT_GT(engine::Time::Now(), clockStart) << "the game ran on the clock it was given";
    return seen;
}

// Four months (10^7 s) is far past the six days after which a float clock no longer takes a 1/60 s step.
TEST(LateClockPlayTest, ADropATurnAndAClearPlayAsOnAFreshClock) {
    const std::vector<nlohmann::json> fresh = PlayDropTurnClear(0.0);
    const std::vector<nlohmann::json> late = PlayDropTurnClear(1e7);
    ASSERT_EQ(late.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(late[i], fresh[i]) << "snapshot " << i << ": " << nlohmann::json::diff(fresh[i], late[i]).dump();
}

}  // namespace
