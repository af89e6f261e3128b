/*
 * Follows one scene through home, play, pause, end of game, home and play again, and reads the
 * static KeepAwake flag after each step. The engine and scene are built by hand in an inner block,
 * so the flag can be read once more after both are destroyed. Paths, settings, prefs and GameState
 * are shared by the whole process, so they are set up before the scene and reset after it.
 */
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "headless/HeadlessBackend.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "scene/GameScene.h"
#include "state/GameState.h"
#include "support/ScreenSize.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The display stays awake through a round and nowhere else: the home screen, the pause popup, the end of a
// game and a closed scene let the screensaver run.
TEST(RoundWakeLockTest, TheDisplayStaysAwakeOnlyWhileARoundIsPlayed) {
    const testing_support::TempFolder folder{"wake"};
    testing_support::ScreenSize screen{1080, 1920};
    platform::Paths::UseSingleFolder(folder.Path());
    platform::Settings::Load({platform::Settings::DefaultFile()});
    engine::Prefs::Open(folder.Path() / "prefs.json");
    state::GameState::ResetClass();
    headless::HeadlessBackend backend;
    {
        engine::Engine engine(backend);
        scene::GameScene game(engine);
        auto frames = [&engine](int count) {
            for (int i = 0; i < count; ++i) engine.RunFrame();
        };
        auto click = [&](const char* name) {
            engine.GetScene().Find(name)->GetComponent<engine::Button>()->Click();
            frames(30);
        };
        frames(2);
        EXPECT_FALSE(engine::Screen::KeepAwake()) << "home screen";
        click("playButton");
        // With the 30 frames inside click this makes 190, enough to pass the delay between the
        // press and the start of the round.
        frames(160);
        EXPECT_TRUE(engine::Screen::KeepAwake()) << "a round";
        click("pauseButton");
        EXPECT_FALSE(engine::Screen::KeepAwake()) << "paused";
        click("resumeButton");
        EXPECT_TRUE(engine::Screen::KeepAwake()) << "resumed";
        // Sets the state directly, without a popup, so the flag must follow EndGame itself within
        // one frame.
        state::GameState::SetEndGame(true);
        frames(1);
        EXPECT_FALSE(engine::Screen::KeepAwake()) << "the game has ended";
        state::GameState::SetEndGame(false);
        frames(1);
        EXPECT_TRUE(engine::Screen::KeepAwake());
        click("pauseButton");
        click("homeButton2");
        frames(180);
        EXPECT_FALSE(engine::Screen::KeepAwake()) << "back home";
        click("playButton");
        frames(160);
        // The scene has to close while the display is held awake; otherwise the check after the
        // block would prove nothing.
        ASSERT_TRUE(engine::Screen::KeepAwake());
    }
    EXPECT_FALSE(engine::Screen::KeepAwake()) << "the scene is gone";
    state::GameState::ResetClass();
    engine::Prefs::Close();
    platform::Paths::UseSingleFolder({});
}

}  // namespace
