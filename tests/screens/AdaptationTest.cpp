/*
 * Changes the headless screen's size and checks how the cameras, a stretching panel and a
 * recording component respond as frames go by. A base fixture puts each component on an object of
 * its own and runs one frame, so that start values are taken on a square screen. Timing matters
 * throughout: the main camera reaches a new field of view over about a second, and on the home
 * screen a further change has to wait. A second fixture adds a popup, a button and a sound manager
 * to test the button's actions.
 */
#include "audio/SoundManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "headless/HeadlessBackend.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "screens/MainCamera.h"
#include "screens/MoveXLeft.h"
#include "screens/OtherButton.h"
#include "screens/StretchX.h"
#include "screens/SubCamera.h"
#include "state/GameState.h"
#include "support/TempFolder.h"
#include "support/ScreenSize.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace {

// Lies below every field of view the tests fit to, so a tween towards any of them is visible as a
// rise.
constexpr float kHomeFieldOfView = 58.0f;
constexpr glm::vec2 kPanelSize{600.0f, 200.0f};

// A headless engine with a data folder of its own (GameState setters save) and the adapting components
// on their usual kinds of objects, started on a square screen so that every portrait size is a change.
class AdaptationTest : public ::testing::Test {
protected:
    const testing_support::TempFolder folderGuard{"adaptation"};
    std::string folder = folderGuard.String();
    testing_support::ScreenSize screen{720, 720};
    headless::HeadlessBackend backend;
    std::unique_ptr<engine::Engine> engine;
    engine::Camera* mainCamera = nullptr;
    engine::Camera* subCamera = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::RectTransform* moved = nullptr;
    screens::MoveXLeft* moveXLeft = nullptr;

    void SetUp() override {
        platform::Paths::UseSingleFolder(folder);
        platform::Settings::Load({platform::Settings::DefaultFile()});
        engine::Prefs::Open(std::filesystem::path(folder) / "prefs.json");
        state::GameState::ResetClass();
        // The shake values are static members and would carry over from one test to the next.
        screens::MainCamera::shake = 0.0f;
        screens::MainCamera::returnPos = false;
        engine = std::make_unique<engine::Engine>(backend);
        auto& scene = engine->GetScene();

        auto& main = scene.CreateObject("mainCamera");
        mainCamera = &main.AddComponent<engine::Camera>();
        mainCamera->SetFieldOfView(kHomeFieldOfView);
        main.AddComponent<screens::MainCamera>();

        auto& sub = scene.CreateObject("subCamera");
        subCamera = &sub.AddComponent<engine::Camera>();
        sub.AddComponent<screens::SubCamera>();

        auto& panelObject = scene.CreateUIObject("panel");
        // Objects made by CreateUIObject carry a RectTransform as their transform, which the cast
        // relies on.
        panel = &static_cast<engine::RectTransform&>(panelObject.GetTransform());
        panel->SetSize(kPanelSize);
        panelObject.AddComponent<screens::StretchX>();

        auto& movedObject = scene.CreateUIObject("moved");
        moved = &static_cast<engine::RectTransform&>(movedObject.GetTransform());
        moved->SetSize({300.0f, 120.0f});
        moved->SetAnchoredPosition({250.0f, 40.0f});
        moveXLeft = &movedObject.AddComponent<screens::MoveXLeft>();

        // The first frame starts the components at 720 x 720, so the sizes and positions they
        // remember are the ones set above.
        engine->RunFrame();
    }
    void TearDown() override {
        // The engine and its components go first, while the prefs and the static state they may
        // use are still there.
        engine.reset();
        screens::MainCamera::shake = 0.0f;
        screens::MainCamera::returnPos = false;
        state::GameState::ResetClass();
        engine::Prefs::Close();
        platform::Paths::UseSingleFolder({});
    }

    // Turns a time into whole frames at 60 per second, rounded to the nearest: 1.1 s is 66 frames
    // and 0.45 s is 27.
    void Seconds(float seconds) {
        for (int i = 0, n = int(std::lround(seconds * 60.0f)); i < n; ++i) engine->RunFrame();
    }
    float FieldOfView() const { return mainCamera->FieldOfView(); }
};

TEST_F(AdaptationTest, EachPortraitSizeFitsTheCamerasAndThePanel) {
    struct Case {
        int width, height;
        float fieldOfView, subCameraX, panelWidth;
    };
    // 9:16 is the layout's own shape; 1080 x 2340 is taller; 1536 x 2048 is wider, so its fit (52.75) is
    // held at 63 and the panel does not widen.
    const Case cases[] = {
        {1080, 1920, 63.0f, 0.57f, kPanelSize.x},
        {1080, 2340, 71.96875f, 1.0f - 1.21875f * 0.43f, kPanelSize.x * (1080.0f / 2340.0f) / 0.5625f},
        {1536, 2048, 63.0f, 1.0f - 0.75f * 0.43f, kPanelSize.x},
    };
    // Guards the hand-worked table. The shape factor is (height / width) / (16 / 9), which is 1,
    // 1.21875 and 0.75 for the three sizes. The field of view follows 63 + 41 * (factor - 1),
    // giving 71.96875 for the tall screen and 52.75, held at 63, for the wide one. The small
    // camera starts at 1 - 0.43 * factor, and the tall screen's panel shrinks to 0.4615 / 0.5625 =
    // 0.8205 of its width.
    EXPECT_NEAR(cases[1].panelWidth / kPanelSize.x, 0.8205f, 1e-4f);
    EXPECT_NEAR(cases[1].subCameraX, 0.476f, 1e-3f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Each case gets a new engine, because the fields of view and start sizes of the previous
        // one would spoil it. The square size has to be restored in between, as TearDown leaves
        // the screen size alone and SetUp takes its start values from it. The framework's own
        // final TearDown pairs with the last SetUp here.
        TearDown();
        engine::Screen::SetSize(720, 720);
        SetUp();
        ASSERT_EQ(FieldOfView(), kHomeFieldOfView) << "starting up is not a size change";
        ASSERT_EQ(panel->Size().x, kPanelSize.x) << "a square screen is wider than 9:16";

        engine::Screen::SetSize(c.width, c.height);
        engine->RunFrame();
        const auto view = subCamera->Viewport();
        EXPECT_NEAR(view.x, c.subCameraX, 1e-5f);
        EXPECT_NEAR(view.y, 0.75f, 1e-6f);
        // At 0.57 only 0.43 of the screen is left, so the width is cut to that; the tall screen's
        // start of 0.476 leaves room for the full half.
        EXPECT_NEAR(view.width, std::min(0.5f, 1.0f - c.subCameraX), 1e-5f) << "half the screen, up to its edge";
        EXPECT_EQ(view.height, 0.25f);
        EXPECT_NEAR(panel->Size().x, c.panelWidth, 1e-3f);
        EXPECT_EQ(panel->Size().y, kPanelSize.y);
        EXPECT_GT(FieldOfView(), kHomeFieldOfView) << "the tween has begun";
        EXPECT_LT(FieldOfView(), c.fieldOfView);

        // A little more than the second the tween takes, so the final value is reached.
        Seconds(1.1f);
        EXPECT_NEAR(FieldOfView(), c.fieldOfView, 1e-3f);
    }
}

TEST_F(AdaptationTest, SubCameraFollowsTheTopOfTheSafeAreaOnTheNextSizeChange) {
    state::GameState::SetAnchorMax({1.0f, 0.96f});
    engine->RunFrame();
    EXPECT_NEAR(subCamera->Viewport().y, 0.75f, 1e-6f) << "the safe area alone does not trigger a layout";
    // The viewport is a quarter of the screen high and hangs from the top of the safe area: 0.96 -
    // 0.25 = 0.71, where the full height gave 0.75.
    engine::Screen::SetSize(1080, 1920);
    engine->RunFrame();
    EXPECT_NEAR(subCamera->Viewport().y, 0.71f, 1e-6f);
    EXPECT_NEAR(subCamera->Viewport().x, 0.57f, 1e-6f);
}

TEST_F(AdaptationTest, PanelNarrowsAndWidensBackButNeverPastItsStartWidth) {
    // The tall screen takes the panel from 600 to about 492. Scaling from that width would never
    // bring back exactly 600, which the landscape size expects.
    engine::Screen::SetSize(1080, 2340);
    engine->RunFrame();
    EXPECT_LT(panel->Size().x, kPanelSize.x);
    engine::Screen::SetSize(2340, 1080);
    engine->RunFrame();
    EXPECT_EQ(panel->Size().x, kPanelSize.x) << "the width is measured from the start width, not the last one";
}

TEST_F(AdaptationTest, OnTheHomeScreenASizeChangeWithinASecondOfARefitWaitsForThatSecond) {
    // The wait applies only while EndGame is set, which is how the game state starts after a
    // reset.
    ASSERT_TRUE(state::GameState::EndGame());
    engine::Screen::SetSize(1080, 2340);
    engine->RunFrame();
    Seconds(0.5f);
    engine::Screen::SetSize(1080, 1920);
    // By now 1 + 30 + 27 = 58 frames have passed since the first refit, just short of 60, so the
    // view still sits at the first target.
    Seconds(0.45f);
    EXPECT_NEAR(FieldOfView(), 71.96875f, 0.05f) << "the second size change has not been applied yet";
    // Fifteen more frames make 73, past the second, so the waiting size has been picked up and the
    // tween is on its way down.
    Seconds(0.25f);
    EXPECT_LT(FieldOfView(), 71.0f) << "applied once the second had passed";
    EXPECT_GT(FieldOfView(), 63.0f);
    Seconds(1.0f);
    EXPECT_NEAR(FieldOfView(), 63.0f, 1e-3f);
    engine::Screen::SetSize(1080, 2340);
    engine->RunFrame();
    EXPECT_GT(FieldOfView(), 63.0f) << "a change long after the last refit applies at once";
}

TEST_F(AdaptationTest, DuringPlayEverySizeChangeRefitsAtOnce) {
    state::GameState::SetEndGame(false);
    engine::Screen::SetSize(1080, 2340);
    engine->RunFrame();
    Seconds(0.2f);
    // Taken 0.2 s into the rise towards 71.97. Had the next size change been held back, the view
    // would go on rising, so a lower value later proves the refit.
    const float before = FieldOfView();
    engine::Screen::SetSize(1080, 1920);
    Seconds(0.3f);
    EXPECT_LT(FieldOfView(), before);
    Seconds(0.75f);
    EXPECT_NEAR(FieldOfView(), 63.0f, 1e-3f);
}

TEST_F(AdaptationTest, CanChangeLiftsTheHomeScreenWaitEarly) {
    auto* camera = engine->GetScene().Find("mainCamera")->GetComponent<screens::MainCamera>();
    engine::Screen::SetSize(1080, 2340);
    engine->RunFrame();
    Seconds(0.3f);
    engine::Screen::SetSize(1080, 1920);
    Seconds(0.2f);
    // Read while the second size is still waiting, half a second after the first refit; without
    // the call below, the wait would have about as long still to run.
    const float waiting = FieldOfView();
    camera->CanChange();
    Seconds(0.3f);
    EXPECT_LT(FieldOfView(), waiting) << "the refused size change is applied on the next frame";
    Seconds(0.8f);
    EXPECT_NEAR(FieldOfView(), 63.0f, 1e-3f);
}

TEST_F(AdaptationTest, ShakeLastsAFewFramesWithinItsRadiusAndEndsAtTheRestPlace) {
    auto& transform = engine->GetScene().Find("mainCamera")->GetTransform();
    const glm::vec3 rest{-540.0f, 960.0f, -715.0f};
    // Puts the camera away from its rest place, so that ending there shows it was moved back and
    // did not simply stay.
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    screens::MainCamera::shake = 0.5f;
    screens::MainCamera::returnPos = true;
    int shakenFrames = 0;
    // Six frames are twice the expected shake, leaving three in which the camera must hold still.
    // At 10 per second each frame takes off 1/6, so 0.5 reaches 0 after three.
    for (int frame = 0; frame < 6; ++frame) {
        engine->RunFrame();
        const glm::vec3 at = transform.LocalPosition();
        // A frame that left the camera at the origin would count here too and fail the radius
        // check, as the origin lies far more than 2 units from the rest place.
        if (at != rest) {
            ++shakenFrames;
            EXPECT_LE(glm::distance(at, rest), 2.0f + 1e-3f);
        }
    }
    EXPECT_EQ(shakenFrames, 3) << "0.5 at 10 per second is 0.05 s, three frames at 60 Hz";
    EXPECT_EQ(transform.LocalPosition(), rest);
    EXPECT_FALSE(screens::MainCamera::returnPos);
    EXPECT_EQ(screens::MainCamera::shake, 0.0f);
}

TEST_F(AdaptationTest, MoveXLeftRecordsItsStartAndLeavesTheRectangleAlone) {
    const float startWorldX = moved->Position().x;
    // StartX is the rectangle's width at the start, not a position; the world position is kept
    // apart in StartPositionX.
    EXPECT_EQ(moveXLeft->StartX(), 300.0f);
    EXPECT_EQ(moveXLeft->StartPositionX(), startWorldX);
    // Size and place are changed before the screen is, so a component that read its start values
    // again, or wrote them back, would show up below.
    moved->SetSize({500.0f, 120.0f});
    moved->SetAnchoredPosition({10.0f, 40.0f});
    engine::Screen::SetSize(1080, 2340);
    engine->RunFrame();
    EXPECT_EQ(moveXLeft->StartX(), 300.0f);
    EXPECT_EQ(moveXLeft->StartPositionX(), startWorldX);
    EXPECT_EQ(moved->Size().x, 500.0f);
    EXPECT_EQ(moved->AnchoredPosition().x, 10.0f);
}

// A popup and its button beside a sound manager whose button clip is recorded by the headless output.
class OtherButtonTest : public AdaptationTest {
protected:
    // The sound manager keeps a pointer to this flag, so it needs an address that stays valid as
    // long as the manager does; a static member outlives every engine.
    static inline const bool home = true;
    engine::GameObject* popup = nullptr;
    screens::OtherButton* button = nullptr;

    void SetUp() override {
        AdaptationTest::SetUp();
        auto& scene = engine->GetScene();
        auto& sounds = scene.CreateObject("sounds");
        sounds.AddComponent<engine::AudioSource>();
        auto& manager = sounds.AddComponent<audio::SoundManager>();
        manager.sceneIsHome = &home;
        // The samples are silent, as only the clip's name matters: ButtonSounds finds its plays in
        // the history by it.
        manager.buttonSound = std::make_shared<engine::AudioClip>("button", std::vector<std::int16_t>(441, 0));
        popup = &scene.CreateUIObject("popup");
        // Starts hidden, so that opening it is a visible change.
        popup->SetActive(false);
        button = &scene.CreateUIObject("button").AddComponent<screens::OtherButton>();
        button->popup = popup;
        // Runs a frame for the components added after the base fixture's first one, before a test
        // calls them.
        engine->RunFrame();
    }
    int ButtonSounds() {
        int count = 0;
        // Adds 1 for each entry that is both this clip and a one-shot, so looped or other sounds
        // are not counted.
        for (const auto& played : backend.Audio().History()) count += played.clip == "button" && played.oneShot;
        return count;
    }
};

TEST_F(OtherButtonTest, OpenAndCloseShowThePopupWithTheButtonSound) {
    button->OpenPopup();
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(ButtonSounds(), 1);
    button->ClosePopup();
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(ButtonSounds(), 2);
    EXPECT_FALSE(engine->QuitRequested());
}

TEST_F(OtherButtonTest, GoStoreOpensTheConfiguredPageAndQuits) {
    button->GoStore();
    ASSERT_EQ(backend.OpenedUrls().size(), 1u);
    EXPECT_EQ(backend.OpenedUrls()[0], "https://sixfold.example/store");
    EXPECT_TRUE(engine->QuitRequested());

    // The page is changed after a first call to show that GoStore reads the setting each time. The
    // quit request from that first call does not stop the second from opening its page.
    platform::Settings::Set("store.page", "https://example.test/other");
    button->GoStore();
    ASSERT_EQ(backend.OpenedUrls().size(), 2u);
    EXPECT_EQ(backend.OpenedUrls()[1], "https://example.test/other");
}

TEST_F(OtherButtonTest, WithoutAStorePageGoStoreOnlyQuits) {
    platform::Settings::Set("store.page", "");
    button->GoStore();
    EXPECT_TRUE(backend.OpenedUrls().empty());
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(OtherButtonTest, QuitGameQuitsWithoutOpeningAnything) {
    button->QuitGame();
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_TRUE(backend.OpenedUrls().empty());
    // Unlike opening and closing the popup, quitting plays no button sound.
    EXPECT_EQ(ButtonSounds(), 0);
}

}  // namespace
