#include "platform/SaveStore.h"
#include "state/GameState.h"
#include "support/PlayScene.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using play_testing::PlayScene;
using state::GameState;

// A tutorial left by quitting the game counts as finished when the cube is set up at the next start; one not
// begun stays to be played.
TEST(CubeSetUpTest, ATutorialStageLeftAtQuittingIsFinishedAtTheNextStart) {
    struct Case {
        float stageAtQuit;
        float stageAtStart;
    };
    for (const auto [stageAtQuit, stageAtStart] :
         {Case{0.0f, 0.0f}, Case{1.0f, 7.0f}, Case{2.1f, 7.0f}, Case{5.5f, 7.0f}, Case{7.0f, 7.0f}}) {
        SCOPED_TRACE("stage " + std::to_string(stageAtQuit));
        const testing_support::TempFolder folder{"tutorial"};
        {
            PlayScene quit(1080, 1920, PlayScene::Start::FirstRun, folder.String());
            GameState::SetTutorial(stageAtQuit);
        }
        PlayScene next(1080, 1920, PlayScene::Start::FirstRun, folder.String());
        EXPECT_EQ(GameState::Tutorial(), stageAtStart);
        const auto store =
            platform::SaveStore::OpenEncrypted(platform::SaveStore::DefaultFile(), GameState::password());
        EXPECT_EQ(store->LoadFloat(GameState::tTutorial, -1.0f), stageAtStart) << "and so it is saved";
    }
}

}  // namespace
