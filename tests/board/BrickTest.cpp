/*
 * Runs a numbered brick inside a headless engine and checks its colours, its slides and its
 * animation triggers. The fixture builds the scene object and the theme, each test calls the
 * brick, and RunFrame then moves time on. Fifteen frames make up the 0.25 s landing delay, so one
 * frame is 1/60 s, and the frame counts in the tests rest on that step.
 */
#include "board/NumberedBrick.h"
#include "board/ThemePreset.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class BrickTest : public ::testing::Test {
protected:
    // The engine is built on the backend and the references come from the engine's scene, so these
    // members must stay in this order.
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};
    std::shared_ptr<board::ThemePreset> theme = std::make_shared<board::ThemePreset>();
    engine::GameObject& object = engine.GetScene().CreateUIObject("brick");
    engine::Image& image = object.AddComponent<engine::Image>();
    board::NumberedBrick& brick = object.AddComponent<board::NumberedBrick>();

    void SetUp() override {
        // Three colours but only two sprites: index 2 has a colour for the image yet lies beyond
        // the last sprite, which the bounding check needs.
        theme->spriteColors = {{0.2f, 0.3f, 0.4f, 1.0f}, {0.9f, 0.1f, 0.1f, 0.5f}, {0.1f, 0.9f, 0.1f, 1.0f}};
        theme->sprites.resize(2);
        brick.SetTheme(theme);
    }
    engine::RectTransform& Rect() { return static_cast<engine::RectTransform&>(object.GetTransform()); }
};

TEST_F(BrickTest, ColourIndexLightensTheImageAndKeepsTheBoundedThemeColour) {
    brick.SetColorIndex(0);
    EXPECT_EQ(brick.ColorIndex(), 0);
    EXPECT_NEAR(glm::distance(image.Color(), glm::vec4(0.35f, 0.45f, 0.55f, 1.0f)), 0.0f, 1e-6f);
    brick.SetColorIndex(1);
    // Red, green and blue each gain 0.15 and stop at 1: 0.9 becomes 1.0 rather than 1.05, and 0.1
    // becomes 0.25.
    EXPECT_NEAR(glm::distance(image.Color(), glm::vec4(1.0f, 0.25f, 0.25f, 0.5f)), 0.0f, 1e-6f) << "alpha kept";
    EXPECT_EQ(brick.Color(), theme->spriteColors[1]);
    brick.SetColorIndex(2);
    EXPECT_EQ(brick.Color(), theme->spriteColors[1]) << "the kept colour is bounded by the number of sprites";
    EXPECT_NEAR(image.Color().y, 1.0f, 1e-6f) << "the image shows colour 2 itself";
}

TEST_F(BrickTest, SlideShorterThanAFrameLandsAtOnce) {
    engine.RunFrame();
    brick.moveDuration = 0.001f;
    int done = 0;
    brick.DoLocalMove({40.0f, -20.0f}, [&] { ++done; });
    EXPECT_EQ(Rect().AnchoredPosition(), glm::vec2(40.0f, -20.0f));
    EXPECT_EQ(done, 1);
}

TEST_F(BrickTest, SlidesAlongAPathAndThenCallsBack) {
    engine.RunFrame();
    // At 1/60 s a frame, 0.1 s is six frames, so the first loop below reaches the first point and
    // the twelve frames after it are enough for the second.
    brick.moveDuration = 0.1f;
    int done = 0;
    brick.DoLocalPath({{10.0f, 0.0f}, {10.0f, 30.0f}}, [&] { ++done; });
    EXPECT_LT(Rect().AnchoredPosition().x, 10.0f) << "the first step starts from where the brick is";
    for (int i = 0; i < 6; ++i) engine.RunFrame();
    EXPECT_EQ(Rect().AnchoredPosition().x, 10.0f) << "first point reached, and on at once to the next";
    EXPECT_GT(Rect().AnchoredPosition().y, 0.0f);
    EXPECT_EQ(done, 0);
    for (int i = 0; i < 12; ++i) engine.RunFrame();
    EXPECT_EQ(Rect().AnchoredPosition(), glm::vec2(10.0f, 30.0f));
    EXPECT_EQ(done, 1);

    int empty = 0;
    brick.DoLocalPath({}, [&] { ++empty; });
    EXPECT_EQ(empty, 1) << "an empty path calls back at once";
    brick.DoLocalPath({}, nullptr);
}

TEST_F(BrickTest, AnimationsTriggerTheirClipsAndLandingCallsBackAQuarterSecondLater) {
    auto& animator = object.AddComponent<engine::Animator>();
    for (const char* trigger : {"Land", "Merge", "Blink", "Default"}) {
        engine::AnimationClip clip;
        clip.name = trigger;
        clip.duration = 1.0f;
        clip.apply = [](engine::GameObject&, float) {};
        animator.AddTriggerClip(trigger, clip);
    }
    auto playing = [&](const char* name) {
        auto clips = animator.PlayingClips();
        return std::find(clips.begin(), clips.end(), name) != clips.end();
    };
    engine.RunFrame();
    int landed = 0;
    brick.DoLandingAnimation([&] { ++landed; });
    engine.RunFrame();
    EXPECT_TRUE(playing("Land"));
    // One frame has run since the call, so these make fourteen, about 0.233 s, and the callback
    // must still be pending; the fifteenth completes 0.25 s.
    for (int i = 0; i < 13; ++i) engine.RunFrame();
    EXPECT_EQ(landed, 0);
    engine.RunFrame();
    EXPECT_EQ(landed, 1) << "called 0.25 s after the landing began";
    brick.DoBlinkingAnimation();
    engine.RunFrame();
    EXPECT_TRUE(playing("Blink"));
    // Stopping the blink fires Default, and Merge follows with no frame between them; both clips
    // must then play side by side.
    brick.DoStopBlinking();
    brick.DoMergingAnimation(nullptr);
    engine.RunFrame();
    EXPECT_TRUE(playing("Default"));
    EXPECT_TRUE(playing("Merge"));
}

}  // namespace
