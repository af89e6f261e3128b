// The last drop of a game that empties all three slots deals a new offer and tests it for game over;
// the game must end once, with one spin and one game-over event, however many tests find it over.
#include "engine/Random.h"
#include "rotation/CubeRules.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using play_testing::PlayScene;

// Game-over events as one analytics sink saw them (every event goes to both sinks).
long GameOverEvents(const PlayScene& play) {
    const nlohmann::json events = play.State()["analytics"];
    std::set<std::string> sinks;
    long count = 0;
    for (const auto& event : events) {
        sinks.insert(event["sink"].get<std::string>());
        if (event["name"] == "EventOverChoose") ++count;
    }
    return sinks.empty() ? 0 : count / long(sinks.size());
}

TEST(GameOverOnceTest, TheDropThatEmptiesTheSlotsEndsTheGameOnce) {
    // Only lone corner cells stay free, so a new offer without a single brick fits nowhere; seeds whose
    // offer holds one are passed over.
    int ended = 0;
    for (std::uint64_t seed = 1; seed <= 12 && ended < 2; ++seed) {
        SCOPED_TRACE(seed);
        PlayScene play(1080, 1920);
        play.LeaveOnlyCorners();
        for (int slot = 0; slot < 3; ++slot)
            play.Run("dev offer " + std::to_string(slot) + " 0 0 " + std::to_string(slot + 2));
        play.Drop(0, 0, 0, 2, {0, 0});
        play.Drop(1, 0, 0, 3, {3, 0});
        rotation::CubeRules::SideOrder spun = state::GameState::SideNumber();
        engine::Random::Seed(seed);
        play.Drop(2, 0, 0, 4, {0, 3});
        if (!state::GameState::EndGame()) continue;
        ++ended;
        using Turn = rotation::CubeRules::Turn;
        for (Turn turn : {Turn::Right, Turn::Up, Turn::Right, Turn::Up, Turn::Right})
            spun = rotation::CubeRules::Apply(turn, spun);
        play.Run("wait 3.1");
        EXPECT_EQ(GameOverEvents(play), 1) << "one game over, one event";
        EXPECT_EQ(state::GameState::SideNumber(), spun) << "one spin of five turns";
    }
    EXPECT_EQ(ended, 2) << "no seed reached a game over on a new offer";
}

}  // namespace
