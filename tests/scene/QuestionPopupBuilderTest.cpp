// The questions of the home screen through the whole game scene: the left button answers yes (quit, or update
// through the store and quit), the right one closes the question and the game goes on.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A question popup by its object's name, and whether its yes goes to the store page first.
struct QuestionCase {
    const char* popup;
    bool opensStore;
};

// The whole game scene on the home screen with a script runner, the question of the case shown.
class QuestionPopupBuilderTest : public ::testing::TestWithParam<QuestionCase> {
protected:
    play_testing::PlayScene play{1080, 1920, play_testing::PlayScene::Start::FirstRun};
    engine::GameObject* popup = nullptr;

    void SetUp() override {
        popup = play.Engine().GetScene().Find(GetParam().popup);
        ASSERT_NE(popup, nullptr);
        popup->SetActive(true);
        play.Frames(1);
    }
};

TEST_P(QuestionPopupBuilderTest, YesAnswersTheQuestion) {
    play.Run(std::string("click ") + GetParam().popup + "Yes");
    EXPECT_TRUE(play.Engine().QuitRequested());
    EXPECT_EQ(play.Backend().OpenedUrls().size(), GetParam().opensStore ? 1u : 0u);
}

TEST_P(QuestionPopupBuilderTest, NoClosesTheQuestionAndTheGameGoesOn) {
    play.Run(std::string("click ") + GetParam().popup + "No");
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_FALSE(play.Engine().QuitRequested());
    EXPECT_TRUE(play.Backend().OpenedUrls().empty());
}

INSTANTIATE_TEST_SUITE_P(HomeQuestions, QuestionPopupBuilderTest,
                         ::testing::Values(QuestionCase{"quitPopUp", false}, QuestionCase{"updatePopup", true}),
                         [](const ::testing::TestParamInfo<QuestionCase>& question) {
                             return std::string(question.param.popup);
                         });

}  // namespace
