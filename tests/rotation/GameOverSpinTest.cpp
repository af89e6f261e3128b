/*
 * Runs the cube's GameOver routine and follows its five turns, half a second apart, beside a
 * numbering computed with CubeRules::Apply. A refused direction leaves the numbering as it is but
 * still uses up its half second. At the end the save is opened afresh and must hold the final
 * numbering.
 */
#include "engine/Time.h"
#include "platform/SaveStore.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "rotation/CubeRules.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using play_testing::PlayScene;
using rotation::CubeRules;
using state::GameState;
using Order = CubeRules::SideOrder;
using Turn = CubeRules::Turn;

TEST(GameOverSpinTest, RightUpRightUpRightHalfASecondApartAndSaved) {
    struct Case {
        const char* name;
        bool rotation::Cube::*refused;  // nullptr: every turn allowed
    };
    for (auto [name, refused] : {Case{"all allowed", nullptr}, Case{"no up", &rotation::Cube::dragUp},
                                 Case{"no right", &rotation::Cube::dragRight}}) {
        SCOPED_TRACE(name);
        PlayScene play(1080, 1920);
        rotation::Cube& cube = *play.Controller().cube;
        if (refused) cube.*refused = false;
        GameState::SetEndGame(true);
        Order expected = GameState::SideNumber();
        const double start = engine::Time::Now();
        cube.StartRoutine(cube.GameOver());
        const Turn spin[] = {Turn::Right, Turn::Up, Turn::Right, Turn::Up, Turn::Right};
        // Turn i is due at 0.5 * i seconds and looked at 0.25 s later, midway to the next: 0.25,
        // 0.75 and so on up to 2.25.
        for (int i = 0; i < 5; ++i) {
            if (cube.Allows(spin[i])) expected = CubeRules::Apply(spin[i], expected);
            while (engine::Time::Now() + 1e-9 < start + 0.5 * i + 0.25) play.Engine().RunFrame();
            EXPECT_EQ(GameState::SideNumber(), expected) << "after turn " << i;
        }
        // Another second shows that no sixth turn follows.
        play.Run("wait 1");
        EXPECT_EQ(GameState::SideNumber(), expected);
        auto store = platform::SaveStore::OpenEncrypted(platform::SaveStore::DefaultFile(), GameState::password());
        const auto saved = store->LoadInts(GameState::tSideNumber, {});
        EXPECT_EQ(saved, std::vector<int>(expected.begin(), expected.end())) << "saved at once";
    }
}

}  // namespace
