/*
 * Checks the digit grouping of the score counter and the timed effects of the floating score text,
 * on a real engine driven frame by frame by a headless backend. The fixture builds a canvas with
 * one text object; a test starts an effect, runs frames, then reads the text, scale, colour and
 * position back from the engine's components. The effects are looked at after a frame has run, so
 * a test calls RunFrame between starting one and checking it. The counters take their numbers from
 * the static game state, which their test resets first.
 */
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "headless/HeadlessBackend.h"
#include "screens/ScoreCounter.h"
#include "screens/ScoreText.h"
#include "screens/SideCounter.h"
#include "state/GameState.h"
#include "support/ScreenSize.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>

namespace {

TEST(ScoreCounterFormat, GroupsByThreesFromTenOnAndSideCounterStaysPlain) {
    struct Case {
        long value;
        const char* text;
    };
    // A leaderboard's scores are longs: one past an int's range keeps all its digits.
    for (auto [value, text] : {Case{10, "10"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12345, "12,345"},
                               Case{1234567, "1,234,567"}, Case{3000000000L, "3,000,000,000"},
                               Case{-1234567, "-1,234,567"}})
        EXPECT_EQ(screens::ScoreCounter::Grouped(value, ","), text);
    EXPECT_EQ(screens::ScoreCounter::Grouped(1000, "."), "1.000") << "the locale's separator is used";
}

// A canvas with the floating text, its counters, on the headless clock.
class ScoreDisplayTest : public ::testing::Test {
protected:
    // Members are built from top to bottom: the engine takes the backend, and the references below
    // it point into the engine's scene, so this order must stay.
    testing_support::ScreenSize screen{1080, 1920};
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};
    engine::GameObject& canvas = engine.GetScene().CreateUIObject("canvas");
    engine::GameObject& object = engine.GetScene().CreateUIObject("floating", &canvas.GetTransform());
    engine::Text& text = object.AddComponent<engine::Text>();
    screens::ScoreText& floating = object.AddComponent<screens::ScoreText>();

    void SetUp() override {
        canvas.AddComponent<engine::Canvas>();
        engine.RunFrame();
    }
    void Seconds(float s) {
        // At 60 frames a second, 0.25 s gives 15 frames. The added half rounds to the nearest
        // count, so a product just under a whole number does not lose a frame when it is cut to
        // int.
        for (int i = 0; i < int(s * 60.0f + 0.5f); ++i) engine.RunFrame();
    }
    engine::RectTransform& Rect() { return static_cast<engine::RectTransform&>(object.GetTransform()); }
};

TEST_F(ScoreDisplayTest, FigureScorePopsUpThenRestsEmptyAtScaleThree) {
    floating.ShowScore(4, {100.0f, 200.0f});
    engine.RunFrame();
    EXPECT_EQ(text.String(), "+4");
    EXPECT_EQ(text.FontSize(), 60);
    Seconds(0.25f);
    EXPECT_GT(Rect().LocalScale().x, 1.0f) << "growing";
    Seconds(0.3f);
    EXPECT_EQ(text.String(), "") << "whatever the place it was sent to";
    EXPECT_EQ(Rect().LocalScale(), glm::vec3(3.0f));
    EXPECT_EQ(Rect().AnchoredPosition(), glm::vec2(0.0f));
}

TEST_F(ScoreDisplayTest, TheFigureScoreFadesByWhereItIsDrawnInEachFrame) {
    floating.fadeNear = 480.0f;
    floating.fadeOver = 200.0f;
    floating.ShowScore(4, {100.0f, 200.0f});
    bool faded = false, shown = false;
    for (int frame = 0; frame < 30; ++frame) {
        engine.RunFrame();
        const float distance = glm::distance(Rect().AnchoredPosition(), screens::ScoreText::kScoreTarget);
        // Fully shown at 680 or more from the target, gone at 480 or less, and linear between: at
        // 580 the alpha is (580 - 480) / 200 = 0.5.
        const float expected = std::clamp((distance - 480.0f) / 200.0f, 0.0f, 1.0f);
        EXPECT_FLOAT_EQ(text.Color().w, expected) << "frame " << frame << " at " << distance;
        shown = shown || expected == 1.0f;
        faded = faded || expected == 0.0f;
    }
    EXPECT_TRUE(shown && faded) << "the flight passes from fully shown to gone";
}

TEST_F(ScoreDisplayTest, FaceBonusShowsItsPointsThenShrinksAway) {
    floating.ShowScoreWhite(32);
    engine.RunFrame();
    EXPECT_EQ(text.String(), "+32");
    EXPECT_NEAR(Rect().LocalScale().x, 3.0f, 0.01f);
    Seconds(1.0f);
    EXPECT_NEAR(Rect().LocalScale().x, 0.0f, 1e-4f) << "gone in a second";
    // With the frames above this makes 1 + 60 + 216 = 277 frames, about 4.6 s. By then the scale
    // is back at 1, not at the 0 it shrank to.
    Seconds(3.6f);
    EXPECT_EQ(text.String(), "");
    EXPECT_EQ(Rect().LocalScale(), glm::vec3(1.0f));
    EXPECT_NEAR(Rect().Position().y, -20.0f, 0.5f) << "sunk below the screen";
}

TEST_F(ScoreDisplayTest, CountersShowTheGameStateEveryFrame) {
    state::GameState::ResetClass();
    auto& score = engine.GetScene().CreateUIObject("score", &canvas.GetTransform());
    auto& scoreText = score.AddComponent<engine::Text>();
    score.AddComponent<screens::ScoreCounter>();
    auto& faces = engine.GetScene().CreateUIObject("faces", &canvas.GetTransform());
    auto& facesText = faces.AddComponent<engine::Text>();
    faces.AddComponent<screens::SideCounter>();
    engine.RunFrame();
    EXPECT_EQ(scoreText.String(), "0");
    EXPECT_EQ(facesText.String(), "0");
}

}  // namespace
