#include "ads/AdsController.h"
#include "ads/HammerAdsButton.h"
#include "board/Block.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

namespace {

using play_testing::PlayScene;
using play_testing::ViewCell;

TEST(HammerKeysTest, TheArrowsAimAnArmedHammerAndSpaceStrikesButNotWhileAFigureHasTheKeys) {
    PlayScene play(540, 960);
    auto& ads = *play.Engine().GetScene().FindObjectOfType<ads::AdsController>();
    auto& hammer = *play.Engine().GetScene().FindObjectOfType<ads::HammerAdsButton>();
    // Face 2 at the front at rest, so view and board cells agree.
    play.Board().Fill(2, 1, 2, 3);
    play.Board().Fill(2, 2, 1, 4);
    ads.HandleUserHammerReward_2();
    play.Frames(1);
    ASSERT_TRUE(hammer.canUse);

    // Space strikes nothing before an arrow has shown the aim.
    play.Run("key space");
    EXPECT_TRUE(hammer.canUse);
    auto grown = [&](int index) { return hammer.RemoveEffect[std::size_t(index)]->GetTransform().LocalScale().x; };
    const float markScale = grown(4 * 1 + 2);
    // The first arrow shows the aim on (1, 2), the first filled cell from the top; two steps take it to (2, 1).
    play.Run("key down");
    EXPECT_GT(grown(4 * 1 + 2), markScale) << "the aimed mark grows";
    play.Run("key right");
    play.Run("key down");
    EXPECT_EQ(grown(4 * 1 + 2), markScale);
    EXPECT_GT(grown(4 * 2 + 1), markScale);
    play.Run("key space");
    play.Frames(1);
    EXPECT_FALSE(hammer.canUse) << "struck";
    EXPECT_EQ(play.FilledFrontCells(), (std::set<ViewCell>{{1, 2}}));

    // A figure held by the keys takes Space: it is dropped, and the hammer waits.
    ads.HandleUserHammerReward_2();
    play.Frames(1);
    play.Run("dev offer 0 0 0 5");
    for (const char* line : {"key 1", "frames 8", "key left", "key space", "frames 2"}) play.Run(line);
    EXPECT_TRUE(hammer.canUse) << "the drop's Space struck nothing";
    EXPECT_EQ(play.FilledFrontCells(), (std::set<ViewCell>{{0, 1}, {1, 2}}));
    play.Run("key up");
    play.Run("key space");
    play.Frames(1);
    EXPECT_FALSE(hammer.canUse);
    EXPECT_EQ(play.FilledFrontCells(), (std::set<ViewCell>{{0, 1}})) << "the aim began on the top filled cell";
}

}  // namespace
