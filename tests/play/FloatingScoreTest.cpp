#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using play_testing::PlayScene;

// The floating score over the cube in the whole game scene: a placement shows its points, and a swipe or an ended
// game puts the text back to rest.
class FloatingScoreTest : public ::testing::Test {
protected:
    PlayScene play{1080, 1920};

    std::string Label() {
        const engine::GameObject* floating = play.Engine().GetScene().Find("blockScoreText");
        const engine::Text* text = floating ? floating->GetComponent<engine::Text>() : nullptr;
        return text ? text->String() : "(no floating score)";
    }
    // Drops a square on the front face and lets its points show while the slot slides home.
    void Score() {
        play.Drop(1, 6, 0, 3, {1, 1});
        play.Frames(10);
        ASSERT_EQ(Label(), "+4");
    }
};

TEST_F(FloatingScoreTest, ASwipeOverTheCubePutsThePointsAway) {
    Score();
    const glm::vec2 centre = play.FieldOrigin() + 2.0f * play.CellPitch();
    play.Run("press " + std::to_string(centre.x) + " " + std::to_string(centre.y));
    play.Run("move " + std::to_string(centre.x + 30.0f) + " " + std::to_string(centre.y));
    EXPECT_EQ(Label(), "");
    play.Run("release " + std::to_string(centre.x + 30.0f) + " " + std::to_string(centre.y));
}

TEST_F(FloatingScoreTest, AnEndedGameKeepsThePointsAtRest) {
    Score();
    play.Run("dev set EndGame true");
    play.Frames(1);
    EXPECT_EQ(Label(), "");
}

}  // namespace
