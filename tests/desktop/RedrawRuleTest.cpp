#include "desktop/DrawList.h"
#include "desktop/RedrawRule.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "headless/HeadlessBackend.h"
#include "support/ScreenSize.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const desktop::PixelRegion kWhole{0, 0, kWidth, kHeight};

// A camera on a block: the block moving changes a part of the window.
class RedrawRuleTest : public testing::Test {
public:
    testing_support::ScreenSize screen{kWidth, kHeight};
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};
    engine::Scene& scene = engine.GetScene();
    engine::Camera& camera = scene.CreateObject("camera").AddComponent<engine::Camera>();
    engine::GameObject& block = scene.CreateObject("block");
    desktop::DrawList list;

    RedrawRuleTest() {
        block.AddComponent<engine::MeshRenderer>();
        block.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        engine.RunFrame();
    }

    // What the rule draws of the frame as it is now, presenting it when it draws anything.
    std::optional<desktop::RedrawRule::Frame> Step(desktop::RedrawRule& rule, int width = kWidth,
                                                   int height = kHeight) {
        list.Gather(engine);
        const auto frame = rule.Next(list, width, height);
        if (frame) rule.Presented(*frame);
        return frame;
    }

    void MoveBlock() {
        const glm::vec3 at = block.GetTransform().Position();
        block.GetTransform().SetPosition(at + glm::vec3(0.05f, 0.0f, 0.0f));
    }
};

// How a window that keeps its back buffer and refines stills goes through the frames of a short motion.
TEST_F(RedrawRuleTest, AKeptBackBufferDrawsTheMotionInPartThenOneWholeStill) {
    desktop::RedrawRule rule(true, true);
    const auto first = Step(rule);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->region, kWhole);
    EXPECT_FALSE(first->inPart) << "the first frame of a size is swapped";
    EXPECT_FALSE(first->still);

    const auto afterSwap = Step(rule);
    ASSERT_TRUE(afterSwap) << "a swap left the back buffer undefined";
    EXPECT_EQ(afterSwap->region, kWhole);
    EXPECT_TRUE(afterSwap->inPart);

    MoveBlock();
    const auto moved = Step(rule);
    ASSERT_TRUE(moved);
    EXPECT_FALSE(moved->still);
    EXPECT_TRUE(moved->inPart);
    EXPECT_LT(moved->region.width * moved->region.height, kWidth * kHeight / 4);

    const auto still = Step(rule);
    ASSERT_TRUE(still) << "the motion stopped: its still follows";
    EXPECT_TRUE(still->still);
    EXPECT_EQ(still->region, kWhole);
    EXPECT_FALSE(Step(rule)) << "the still stays on screen";
}

TEST_F(RedrawRuleTest, WithoutAKeptBackBufferEveryChangeIsDrawnWholeAndSwapped) {
    desktop::RedrawRule rule(false, true);
    Step(rule);
    const auto still = Step(rule);
    ASSERT_TRUE(still);
    EXPECT_FALSE(still->inPart);
    MoveBlock();
    const auto moved = Step(rule);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->region, kWhole);
    EXPECT_FALSE(moved->inPart);
}

TEST_F(RedrawRuleTest, WhereStillsAreNotDrawnBetterAnUnchangedFrameDrawsNothing) {
    desktop::RedrawRule rule(false, false);
    ASSERT_TRUE(Step(rule));
    EXPECT_FALSE(Step(rule));
    MoveBlock();
    EXPECT_TRUE(Step(rule));
    EXPECT_FALSE(Step(rule));
}

// Events that cost the window its picture or its size: the next frame is drawn whole.
TEST_F(RedrawRuleTest, ALostPictureOrANewSizeIsDrawnWhole) {
    const struct {
        const char* what;
        bool lose;
        int width;
        bool swapped;
    } cases[] = {
        {"exposed", true, kWidth, false},
        {"resized", false, kWidth + 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        desktop::RedrawRule rule(true, false);
        Step(rule);
        Step(rule);
        ASSERT_FALSE(Step(rule));
        EXPECT_TRUE(rule.DrawsInPart(kWidth, kHeight));
        if (c.lose) rule.Lost();
        // Nothing may put this frame off as a part of the picture.
        EXPECT_FALSE(rule.DrawsInPart(c.width, kHeight));
        const auto frame = Step(rule, c.width);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->region, (desktop::PixelRegion{0, 0, c.width, kHeight}));
        EXPECT_EQ(frame->inPart, !c.swapped);
    }
}

// A frame drawn but not shown (as the idle spin skips one) leaves the picture on screen as the one to compare
// with, so the next frame draws where both moves changed it.
TEST_F(RedrawRuleTest, AFrameNotPresentedIsDrawnAgainWithTheNext) {
    desktop::RedrawRule rule(true, false);
    Step(rule);
    Step(rule);
    MoveBlock();
    list.Gather(engine);
    const auto skipped = rule.Next(list, kWidth, kHeight);
    ASSERT_TRUE(skipped);
    MoveBlock();
    const auto next = Step(rule);
    ASSERT_TRUE(next);
    EXPECT_GT(next->region.width, skipped->region.width);
    EXPECT_FALSE(Step(rule));
}

}  // namespace
