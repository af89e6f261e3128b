#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "play/LandingMarks.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using play_testing::PlayScene;

constexpr int kSlot = 1;

std::string At(glm::vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// The covers over the drop area that are up, by view cell (4x + y).
std::vector<int> CoversUp(PlayScene& play) {
    std::vector<int> up;
    for (int i = 0; i < 16; ++i)
        if (play.Engine().GetScene().Find("landingCover[" + std::to_string(i) + "]")->ActiveInHierarchy()) up.push_back(i);
    return up;
}

const engine::Image& Cover(PlayScene& play, int index) {
    return *play.Engine().GetScene().Find("landingCover[" + std::to_string(index) + "]")->GetComponent<engine::Image>();
}

// A held figure hides the marks under it, so a drop it would refuse is laid red over it, and a refused release
// leaves its cells red for a moment; an accepted landing is left to the marks under the figure.
TEST(LandingCoversTest, ARefusalShowsRedOverTheFigureAndForAMomentAfterTheRelease) {
    PlayScene play{1080, 1920};
    play.Run("dev init");
    play.Run("dev fill 2 0 0 5");
    play.Run("dev offer 1 0 0 3");
    play.LiftAndAim(kSlot, {2, 2});
    play.Frames(1);
    EXPECT_EQ(CoversUp(play), std::vector<int>{}) << "an accepted landing";
    const glm::vec2 pointer = play.Aim(kSlot, {0, 0});
    play.Frames(1);
    ASSERT_EQ(CoversUp(play), std::vector<int>{0}) << "over the filled corner";
    EXPECT_EQ(Cover(play, 0).Color(), play::LandingMarks::kRefusedCover);
    EXPECT_EQ(Cover(play, 0).Sprite(), nullptr);

    play.Run("release " + At(pointer));
    EXPECT_EQ(CoversUp(play), std::vector<int>{0}) << "the refused cell stays red after the release";
    play.Run("wait 0.3");
    EXPECT_EQ(CoversUp(play), std::vector<int>{0});
    EXPECT_LT(Cover(play, 0).Color().w, play::LandingMarks::kRefusedCover.w) << "fading";
    play.Run("wait 0.4");
    EXPECT_EQ(CoversUp(play), std::vector<int>{});
}

// A figure held by the keys stands exactly on its cells; a frame around them tells it from a placed one.
TEST(LandingCoversTest, AFigureHeldByTheKeysIsFramedUntilItIsPutBack) {
    PlayScene play{1080, 1920};
    play.Run("dev init");
    play.Run("dev offer 1 1 0 3");
    play.Run("key 2");
    play.Run("wait 0.3");
    ASSERT_EQ(play.State()["input"]["picked"], kSlot);
    const nlohmann::json preview = play.State()["play"]["preview"];
    ASSERT_TRUE(preview["accepted"].get<bool>());
    std::vector<int> held;
    for (const auto& cell : preview["cells"]) held.push_back(4 * cell[1].get<int>() + cell[2].get<int>());
    std::sort(held.begin(), held.end());
    EXPECT_EQ(CoversUp(play), held);
    for (int i : held) {
        EXPECT_EQ(Cover(play, i).Color(), play::LandingMarks::kHeldFrame);
        EXPECT_NE(Cover(play, i).Sprite(), nullptr);
    }
    play.Run("key escape");
    play.Frames(2);
    EXPECT_EQ(CoversUp(play), std::vector<int>{});
}

}  // namespace
