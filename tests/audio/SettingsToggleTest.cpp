/*
 * Runs the settings buttons and the press animations on a headless engine, advancing it frame by
 * frame. One table drives the three toggles through the same clicks, and after each click the
 * setting, the picture and the saved file are compared. The animation tests start an effect once
 * and then read the transform and the material at chosen frames, six of which make a tenth of a
 * second. The game state is shared by the whole program, so the fixture opens it on a fresh folder
 * for each test and closes it afterwards.
 */
#include "audio/BGMButton.h"
#include "audio/EffectButton.h"
#include "audio/SettingToggle.h"
#include "audio/UIEffectManager.h"
#include "audio/VibrationButton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "headless/HeadlessBackend.h"
#include "platform/SaveStore.h"
#include "state/GameState.h"
#include "support/GameData.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using state::GameState;

// A headless engine over a data folder of its own, with the game state loaded from it.
class SettingsToggleTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The path needs the guard, and the
    // engine needs the backend, so the engine goes first and the folder's guard last.
    const testing_support::TempFolder folderGuard{"toggles"};
    const std::filesystem::path folder = folderGuard.Path();
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};

    void SetUp() override {
        testing_support::OpenGameData(folder);
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the game data closes while the folder
        // guard is still alive.
        testing_support::CloseGameData();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame();
    }
    // What the next start of the game would read.
    static std::unique_ptr<platform::SaveStore> OpenStore() {
        // Opens the file anew under the game state's own password, so a value that was changed in
        // memory but not written is not found.
        return platform::SaveStore::OpenEncrypted(platform::SaveStore::DefaultFile(), GameState::password());
    }
    engine::RectTransform& NewRect(const char* name, engine::Transform* parent = nullptr) {
        // The cast is not checked at run time. It relies on a UI object having a RectTransform as
        // its transform.
        return static_cast<engine::RectTransform&>(engine.GetScene().CreateUIObject(name, parent).GetTransform());
    }
};

struct ToggleCase {
    const char* name;
    const char* key;
    bool (*get)();
    void (*set)(bool);
    // Each entry names its component type through an instance of the Add template, which returns
    // the common base. The test can then handle the three types alike.
    audio::SettingToggle& (*add)(engine::GameObject&);
};

template <typename T>
audio::SettingToggle& Add(engine::GameObject& object) {
    return object.AddComponent<T>();
}

const ToggleCase kToggles[] = {
    {"BGMButton", "BgmState", GameState::BgmState, GameState::SetBgmState, Add<audio::BGMButton>},
    {"EffectButton", "EffectState", GameState::EffectState, GameState::SetEffectState, Add<audio::EffectButton>},
    {"VibrationButton", "VibrationState", GameState::VibrationState, GameState::SetVibrationState,
     Add<audio::VibrationButton>},
};

TEST_F(SettingsToggleTest, TwoClicksRestoreTheSettingAndThePictureAndEachIsSavedAtOnce) {
    // The pictures are compared as shared pointers, by identity, so two small textures without any
    // drawing are enough.
    const auto on = std::make_shared<const engine::Texture>("on", 4, 4);
    const auto off = std::make_shared<const engine::Texture>("off", 4, 4);
    for (const ToggleCase& toggleCase : kToggles) {
        for (bool start : {true, false}) {
            SCOPED_TRACE(std::string(toggleCase.name) + (start ? " starting on" : " starting off"));
            // Setting all three to true first clears what the previous round left. The check
            // further down that the others are still true would then catch a toggle that switches
            // off the wrong setting.
            for (const ToggleCase& c : kToggles) c.set(true);
            toggleCase.set(start);
            auto& object = engine.GetScene().CreateUIObject(toggleCase.name);
            auto& image = object.AddComponent<engine::Image>();
            auto& toggle = toggleCase.add(object);
            // The fields are filled before the first frame, because that frame is expected to show
            // the current setting in the image.
            toggle.onImage = on;
            toggle.offImage = off;
            toggle.myImage = &image;
            Frames(1);
            EXPECT_EQ(image.Sprite(), start ? on : off) << "set-up shows the setting";

            toggle.ClickButton();
            EXPECT_EQ(toggleCase.get(), !start);
            EXPECT_EQ(image.Sprite(), start ? off : on);
            // The second argument is the opposite of the expected value, so a key missing from the
            // file fails the test and does not pass by its default.
            EXPECT_EQ(OpenStore()->LoadBool(toggleCase.key, start), !start) << "the first click is saved";
            for (const ToggleCase& other : kToggles)
                if (&other != &toggleCase) {
                    EXPECT_TRUE(other.get()) << other.name << " is another toggle's setting";
                }

            toggle.ClickButton();
            EXPECT_EQ(toggleCase.get(), start);
            EXPECT_EQ(image.Sprite(), start ? on : off);
            EXPECT_EQ(OpenStore()->LoadBool(toggleCase.key, !start), start) << "the second click is saved";
            engine.GetScene().Destroy(object);
            Frames(1);
        }
    }
}

TEST_F(SettingsToggleTest, ThePressSquashesSwellsAndSettlesTheScaleUniformly) {
    auto& rect = NewRect("Button");
    auto& effects = engine.GetScene().CreateObject("UIEffectManager").AddComponent<audio::UIEffectManager>();
    effects.PointerClickButton(rect);
    auto expectScale = [&](float expected, const char* when) {
        const glm::vec3 scale = rect.LocalScale();
        EXPECT_NEAR(scale.x, expected, 1e-4f) << when;
        EXPECT_EQ(scale.y, scale.x) << when;
        EXPECT_EQ(scale.z, scale.x) << when;
    };
    // The counts add up to frames 3, 6, 9, 12, 18 and 28 after the press. The scale goes from 1
    // down to 0.8 by frame 6, up to 1.1 by frame 12 and back to 1 by frame 18. The checks at
    // frames 3 and 9 show that it moves gradually and does not jump.
    Frames(3);
    EXPECT_LT(rect.LocalScale().x, 1.0f);
    EXPECT_GT(rect.LocalScale().x, 0.8f);
    Frames(3);
    expectScale(0.8f, "after 0.1 s");
    Frames(3);
    EXPECT_GT(rect.LocalScale().x, 0.8f);
    EXPECT_LT(rect.LocalScale().x, 1.1f);
    Frames(3);
    expectScale(1.1f, "after 0.2 s");
    Frames(6);
    expectScale(1.0f, "after 0.3 s");
    Frames(10);
    expectScale(1.0f, "long after");
}

TEST_F(SettingsToggleTest, ARotationButtonDipsGlowsBouncesAndSettlesRelativeToItsPlace) {
    auto& panel = NewRect("Panel");
    panel.SetSize({400.0f, 400.0f});
    auto& rect = NewRect("LeftButton", &panel);
    // Anchored at the panel's bottom, so the local and the anchored y differ.
    rect.SetAnchors({0.5f, 0.0f});
    rect.SetAnchoredPosition({-30.0f, 40.0f});
    auto& image = rect.GetGameObject().AddComponent<engine::Image>();
    auto& effects = engine.GetScene().CreateObject("UIEffectManager").AddComponent<audio::UIEffectManager>();
    // If both heights were equal, an animation that worked on the wrong one would pass unnoticed.
    ASSERT_NE(rect.LocalPosition().y, rect.AnchoredPosition().y);

    effects.PointerClickRotationBtn(rect);
    auto y = [&] { return rect.AnchoredPosition().y; };
    // The fallback of -1 marks a value that the material has not been given yet, which is how the
    // table tells "unset" from a glow of 0.
    auto glow = [&] { return image.Material().GetFloat("_Glow", -1.0f); };
    auto outline = [&] { return image.Material().GetFloat("_InnerOutlineGlow", -1.0f); };
    // Frames count from the click. The height drops 18 to 22 by frame 6, rises 30 to 52 by frame
    // 12 and sinks 12 back to 40 by frame 18. Each part starts slowly: at frame 5 the share done
    // is (5/6)^2 = 25/36, so the height is 40 - 12.5 = 27.5, and at frame 7 just 1/36 of the rise
    // is done.
    struct Step {
        int frame;
        float y;
        float glow;
        float outline;
    };
    // In-quad halves: a quarter of the way at half the time. Glow values of -1 are unset.
    const Step steps[] = {
        {3, 40.0f - 18.0f * 0.25f, -1.0f, -1.0f},
        {5, 40.0f - 18.0f * (25.0f / 36.0f), -1.0f, -1.0f},
        {6, 22.0f, -2.0f, -2.0f},
        {7, 22.0f + 30.0f / 36.0f, 100.0f, 100.0f},
        {9, 22.0f + 30.0f * 0.25f, 100.0f, 100.0f},
        {12, 52.0f, 100.0f, 100.0f},
        {15, 52.0f - 12.0f * 0.25f, 100.0f, 100.0f},
        {17, 52.0f - 12.0f * (25.0f / 36.0f), 100.0f, 100.0f},
        {18, 40.0f, -2.0f, -2.0f},
        {19, 40.0f, 0.0f, 1.0f},
        {40, 40.0f, 0.0f, 1.0f},
    };
    int frame = 0;
    for (const Step& step : steps) {
        // The table holds absolute frames, so only the difference is run: 3, then 2, then 1. The
        // rows must stay in rising order, as a negative count would run nothing and the check
        // would come at the wrong frame.
        Frames(step.frame - frame);
        frame = step.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_NEAR(y(), step.y, 1e-3f);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, -30.0f) << "only the height moves";
        // At the step boundaries (-2) the sets fall on one side or the other of the frame.
        if (step.glow != -2.0f) {
            // Exact comparison fits here because the expected glow jumps between set values and is
            // not eased as the height is.
            EXPECT_EQ(glow(), step.glow);
            EXPECT_EQ(outline(), step.outline);
        }
    }
}

}  // namespace
