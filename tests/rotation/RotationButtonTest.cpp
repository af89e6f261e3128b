/*
 * Presses the two rotation buttons and watches the numbering, the touches and the buttons' places.
 * One press makes three turns (down, sideways, up) with a wait after each, and it holds touches
 * and the button until the last wait is over. The first fixture plays this in the full game scene,
 * where cube, drop area and window size take part. The second puts a single button on a bare
 * headless engine, so that the length of the waits can be varied. Both depend on the static
 * GameState, whose touch flag must be free before a press can turn anything.
 */
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "headless/HeadlessBackend.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "rotation/CubeRules.h"
#include "rotation/Rotation.h"
#include "state/GameState.h"
#include "support/GameData.h"
#include "support/PlayScene.h"
#include "support/PlaySceneTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

using rotation::CubeRules;
using state::GameState;
using Order = CubeRules::SideOrder;
using Turn = CubeRules::Turn;

// The two rotation buttons of the real game scene, pressed through the script runner.
class RotationButtonTest : public play_testing::PlaySceneTest {
protected:
    // Throws when the object or its component is missing, because a reference cannot report that;
    // the test then fails with the button's name.
    rotation::Rotation& Button(const char* name) {
        auto* object = play.Engine().GetScene().Find(name);
        auto* button = object ? object->GetComponent<rotation::Rotation>() : nullptr;
        if (!button) throw std::runtime_error(std::string("no rotation button ") + name);
        return *button;
    }
    float FieldSide() { return play.Controller().fieldTransform->Size().x; }
};

TEST_F(RotationButtonTest, APressTurnsDownSidewaysAndUpWhileTouchesWait) {
    struct Case {
        const char* button;
        Turn sideways;
        int angleFromRest;
    };
    for (auto [name, sideways, angleFromRest] :
         {Case{"LeftRotationButton", Turn::Left, 270}, Case{"RightRotationButton", Turn::Right, 90}}) {
        SCOPED_TRACE(name);
        const Order s{0, 1, 2, 3, 4, 5};
        // The round before left the cube turned, so both the numbering and the cube itself are put
        // back to rest.
        GameState::SetSideNumber(s);
        cube.ChangeCube(1, s, 0.0f, true);
        // From rest this is {3, 0, 2, 5, 4, 1} for the left button and {1, 5, 2, 0, 4, 3} for the
        // right one. Front and back stay, and the other four faces move round them.
        const Order net = sideways == Turn::Left ? Order{s[3], s[0], s[2], s[5], s[4], s[1]}
                                                 : Order{s[1], s[5], s[2], s[0], s[4], s[3]};
        engine::Button& press = *play.Engine().GetScene().Find(name)->GetComponent<engine::Button>();
        play.Run(std::string("click ") + name);
        const double start = engine::Time::Now();
        EXPECT_EQ(GameState::SideNumber(), CubeRules::Apply(Turn::Down, s));
        EXPECT_FALSE(GameState::CanTouch());
        EXPECT_FALSE(press.Interactable());
        // The turns come at 0, 0.25 and 0.5 s and the touches return at 0.75 s. The looks at 0.3,
        // 0.55 and 0.8 s each leave 0.05 s, three frames, for waits that end late.
        RunUntil(start + 0.3);
        EXPECT_EQ(GameState::SideNumber(), CubeRules::Apply(sideways, CubeRules::Apply(Turn::Down, s)));
        RunUntil(start + 0.55);
        EXPECT_EQ(GameState::SideNumber(), net);
        RunUntil(start + 0.7);
        EXPECT_FALSE(GameState::CanTouch());
        RunUntil(start + 0.8);
        EXPECT_TRUE(GameState::CanTouch());
        EXPECT_TRUE(press.Interactable());
        EXPECT_EQ(GameState::SideNumber(), net);
        EXPECT_EQ(net[2], 2) << "the front face stays";
        EXPECT_EQ(cube.angle, angleFromRest);
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the two, so 0.99999 allows about half a
        // degree.
        const glm::quat target = engine::EulerToQuat(CubeRules::Find(net[2], net[1])->cubeEuler);
        EXPECT_GT(std::abs(glm::dot(cube.GetTransform().LocalRotation(), target)), 0.99999f)
            << "the last turn has landed";
    }
}

TEST_F(RotationButtonTest, APressWhileTouchesAreHeldTurnsNothingButStopsThePlacing) {
    // A face being cleared holds touches.
    GameState::SetCanTouch(false);
    play.Run("click LeftRotationButton");
    play.Run("wait 1");
    EXPECT_EQ(GameState::SideNumber(), (Order{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(GameState::CanTouch()) << "the button does not give back what it did not take";
    // settingCheck is set by the click itself, even when the turn is refused, and just on the
    // button that was clicked.
    EXPECT_TRUE(Button("LeftRotationButton").settingCheck);
    EXPECT_FALSE(Button("RightRotationButton").settingCheck);
    GameState::SetCanTouch(true);

    // The other button waits while one turns.
    play.Run("click LeftRotationButton");
    // A press lasts 0.75 s, so at 0.3 s the left one is still under way and holds the touches.
    play.Run("wait 0.3");
    play.Run("click RightRotationButton");
    EXPECT_TRUE(Button("RightRotationButton").settingCheck);
    play.Run("wait 1");
    // A right press undoes a left one, so if both had turned, the numbering would be back at rest.
    EXPECT_EQ(GameState::SideNumber(), (Order{3, 0, 2, 5, 4, 1})) << "only the left press turned";
    EXPECT_TRUE(GameState::CanTouch());
}

TEST_F(RotationButtonTest, TheButtonsStandBesideTheDropAreaAndAPressedOneFollowsItOnlyToANewSize) {
    // The centre lies 65 units beyond the edge of the drop area, at the same height: with a side
    // of 715 that is 65 + 357.5 = 422.5 to the left or right.
    auto expectBeside = [&](const char* name, float sign, float side) {
        const auto& at = Button(name).GetTransform();
        EXPECT_FLOAT_EQ(at.LocalPosition().x, sign * (65.0f + side / 2)) << name;
        EXPECT_FLOAT_EQ(at.LocalPosition().y, play.Controller().fieldTransform->LocalPosition().y) << name;
    };
    const float wide = FieldSide();
    EXPECT_FLOAT_EQ(wide, 715.0f);
    expectBeside("LeftRotationButton", -1, wide);
    expectBeside("RightRotationButton", 1, wide);

    play.Run("resize 1080 2400");
    play.Frames(2);
    const float narrow = FieldSide();
    ASSERT_LT(narrow, wide) << "a taller screen has a smaller drop area";
    expectBeside("LeftRotationButton", -1, narrow);
    expectBeside("RightRotationButton", 1, narrow);

    play.Run("click LeftRotationButton");
    play.Run("wait 1");
    auto& left = Button("LeftRotationButton").GetTransform();
    const glm::vec3 pressedAt = left.LocalPosition();
    // The nudge reveals whether the button is still being placed: if it were, the next frames
    // would pull it back beside the drop area.
    left.SetLocalPosition(pressedAt + glm::vec3(5.0f, 0.0f, 0.0f));
    play.Frames(2);
    EXPECT_FLOAT_EQ(left.LocalPosition().x, pressedAt.x + 5.0f) << "a pressed button stays where it is";

    // A new size places even the pressed button again, which also removes the 5 units of the
    // nudge.
    play.Run("resize 1080 1920");
    play.Frames(2);
    ASSERT_FLOAT_EQ(FieldSide(), wide);
    expectBeside("LeftRotationButton", -1, wide);
    expectBeside("RightRotationButton", 1, wide);
}

// One rotation button alone on the headless engine, with no cube to turn: how long a press holds the touches.
class LoneRotationButtonTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the backend outlives the engine built on it, and
    // the folder goes last.
    const testing_support::TempFolder folderGuard{"rotation-button"};
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};

    // The touch flag is static and could still be held by an earlier test, in which case the press
    // would turn nothing.
    void SetUp() override {
        testing_support::OpenGameData(folderGuard.Path());
        GameState::SetCanTouch(true);
    }
    void TearDown() override {
        testing_support::CloseGameData();
    }
};

// The three turns each take `term` and are each followed by a wait of `term`: the touches and the button come back
// only after the third turn's wait, whatever `term` is.
TEST_F(LoneRotationButtonTest, APressHoldsTheTouchesUntilTheWaitAfterTheThirdTurnIsOver) {
    for (const float term : {0.25f, 0.1f, 0.5f}) {
        SCOPED_TRACE("term " + std::to_string(term));
        auto& object = engine.GetScene().CreateObject(rotation::Rotation::kLeftButtonName);
        auto& button = object.AddComponent<engine::Button>();
        auto& rotation = object.AddComponent<rotation::Rotation>();
        rotation.term = term;
        engine.RunFrame();
        rotation.ClickLeftRotation();
        const double pressed = engine::Time::Now();
        // Every wait may end up to a frame late, so the last look comes four frames after the third wait's end.
        struct Moment {
            double after;
            bool held;
        };
        // With a term of 0.25 the looks fall at 0, 0.2625, 0.5125, 0.73 and about 0.817 s. The
        // fourth comes 0.02 s before the third wait ends, a little more than one frame, so a
        // release even slightly early is caught. The 1e-9 in the loop keeps rounding in the clock
        // from costing an extra frame.
        for (const auto [after, held] : {Moment{0.0, true}, Moment{1.05 * term, true}, Moment{2.05 * term, true},
                                         Moment{3.0 * term - 0.02, true}, Moment{3.0 * term + 4.0 / 60.0, false}}) {
            while (engine::Time::Now() + 1e-9 < pressed + after) engine.RunFrame();
            EXPECT_EQ(GameState::CanTouch(), !held) << after << " s after the press";
            EXPECT_EQ(button.Interactable(), !held) << after << " s after the press";
        }
        // The next round creates an object of the same name, so this one is destroyed and a frame
        // is run before it starts.
        engine.GetScene().Destroy(object);
        engine.RunFrame();
    }
}

}  // namespace
