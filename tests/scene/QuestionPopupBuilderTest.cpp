// The questions of the home screen through the whole game scene: the left button answers yes (quit, or update
// through the store and quit), the right one closes the question and the game goes on.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "headless/HeadlessBackend.h"
#include "headless/ScriptRunner.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "scene/GameScene.h"
#include "state/GameState.h"
#include "support/TempFolder.h"
#include "support/ScreenSize.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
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
    const testing_support::TempFolder folderGuard{"question-popups"};
    std::string folder = folderGuard.String();
    testing_support::ScreenSize screen{1080, 1920};
    headless::HeadlessBackend backend;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<scene::GameScene> game;
    std::ostringstream out;
    std::unique_ptr<headless::ScriptRunner> runner;
    engine::GameObject* popup = nullptr;

    void SetUp() override {
        platform::Paths::UseSingleFolder(folder);
        platform::Settings::Load({platform::Settings::DefaultFile()});
        engine::Prefs::Open(std::filesystem::path(folder) / "prefs.json");
        state::GameState::ResetClass();
        engine = std::make_unique<engine::Engine>(backend);
        game = std::make_unique<scene::GameScene>(*engine);
        runner = std::make_unique<headless::ScriptRunner>(*engine, out);
        game->Register(*runner);
        Run("frames 1");
        popup = engine->GetScene().Find(GetParam().popup);
        ASSERT_NE(popup, nullptr);
        popup->SetActive(true);
        Run("frames 1");
    }
    void TearDown() override {
        runner.reset();
        game.reset();
        engine.reset();
        state::GameState::ResetClass();
        engine::Prefs::Close();
        platform::Paths::UseSingleFolder({});
    }
    void Run(const std::string& line) { ASSERT_EQ(runner->Execute(line), std::nullopt) << line; }
};

TEST_P(QuestionPopupBuilderTest, YesAnswersTheQuestion) {
    Run(std::string("click ") + GetParam().popup + "Yes");
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(backend.OpenedUrls().size(), GetParam().opensStore ? 1u : 0u);
}

TEST_P(QuestionPopupBuilderTest, NoClosesTheQuestionAndTheGameGoesOn) {
    Run(std::string("click ") + GetParam().popup + "No");
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_FALSE(engine->QuitRequested());
    EXPECT_TRUE(backend.OpenedUrls().empty());
}

INSTANTIATE_TEST_SUITE_P(HomeQuestions, QuestionPopupBuilderTest,
                         ::testing::Values(QuestionCase{"quitPopUp", false}, QuestionCase{"updatePopup", true}),
                         [](const ::testing::TestParamInfo<QuestionCase>& question) {
                             return std::string(question.param.popup);
                         });

}  // namespace
