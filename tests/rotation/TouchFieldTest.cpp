/*
 * Drives the cube by pointer events on the touch field and checks which turn comes out. A press
 * stores its starting point and sets isDrag; the release compares itself with that point, changes
 * the numbering at once and starts an animation towards the rotation in the table. Tests therefore
 * check the numbering straight after the release and the cube's rotation only after Settle.
 * Presses and releases are dropped while the game has ended, touches are held or the cube's onDrag
 * is off, and a dropped release leaves the press pending.
 */
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "rotation/CubeControll.h"
#include "rotation/CubeRules.h"
#include "rotation/TouchField.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace {

using play_testing::PlayScene;
using rotation::CubeRules;
using state::GameState;
using Turn = CubeRules::Turn;

// Writes a point as the two numbers, parted by a space, that the script commands take.
std::string At(glm::vec2 p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// Degrees between two rotations (atan2 keeps small angles exact where acos of a dot product does not).
float Apart(glm::quat a, glm::quat b) {
    // The rotation that leads from a to b. Its w is taken without sign below, since d and -d are
    // the same rotation and the shorter way round is wanted.
    const glm::quat d = glm::inverse(a) * b;
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

// The game scene played through pointer events on the touch field over the cube.
class TouchFieldTest : public ::testing::Test {
protected:
    PlayScene play{1080, 1920};
    rotation::Cube& cube = *play.Controller().cube;
    rotation::TouchField& field = *play.Engine().GetScene().Find("touchField")->GetComponent<rotation::TouchField>();

    // The midpoint of two opposite corners, asked for afresh on each call so that it follows the
    // layout.
    glm::vec2 Centre() const {
        auto corners = static_cast<engine::RectTransform&>(field.GetTransform()).GetWorldCorners();
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }
    // Presses at the field's centre, moves over a few frames and releases `d` pixels away.
    void SwipeBy(glm::vec2 d) {
        const glm::vec2 from = Centre();
        play.Run("drag " + At(from) + " " + At(from + d) + " 0.05");
    }
    // The rotation the table gives the numbering as it stands.
    static glm::quat TableRotation() {
        const auto& s = GameState::SideNumber();
        return engine::EulerToQuat(CubeRules::Find(s[2], s[1])->cubeEuler);
    }
    // Lets the turn animation and the blocks' turn clips end.
    void Settle() { play.Frames(24); }
};

TEST_F(TouchFieldTest, TheLargerPartOfTheMovementPicksTheTurnAndATieGoesVertical) {
    struct Case {
        glm::vec2 d;
        std::optional<Turn> turn;
    };
    // One pixel is enough for a turn. On a tie the vertical part decides, so (40, -40) turns down,
    // while (5, 4) turns right because 5 is larger than 4.
    const Case cases[] = {{{1, 0}, Turn::Right},  {{-1, 0}, Turn::Left},    {{0, 1}, Turn::Up},
                          {{0, -1}, Turn::Down},  {{40, 40}, Turn::Up},     {{40, -40}, Turn::Down},
                          {{-40, 40}, Turn::Up},  {{-40, -40}, Turn::Down}, {{5, 4}, Turn::Right},
                          {{-5, -4}, Turn::Left}, {{4, -5}, Turn::Down},    {{0, 0}, std::nullopt}};
    for (const auto& [d, turn] : cases) {
        SCOPED_TRACE("swipe " + At(d));
        // Read anew for each swipe, because the cube goes on from where the last case left it.
        const CubeRules::SideOrder before = GameState::SideNumber();
        const glm::quat rotationBefore = cube.GetTransform().LocalRotation();
        SwipeBy(d);
        EXPECT_FALSE(field.isDrag) << "the release ended the swipe";
        if (turn) {
            EXPECT_EQ(GameState::SideNumber(), CubeRules::Apply(*turn, before));
        } else {
            EXPECT_EQ(GameState::SideNumber(), before);
        }
        Settle();
        if (turn) {
            EXPECT_LT(Apart(cube.GetTransform().LocalRotation(), TableRotation()), 0.01f)
                << "the animation ends on the table";
        } else {
            // Compared exactly, since nothing may have touched the rotation.
            EXPECT_EQ(cube.GetTransform().LocalRotation(), rotationBefore) << "no movement, no turn";
        }
    }
}

TEST_F(TouchFieldTest, ScriptSwipeTurnsTheNamedWay) {
    struct Case {
        const char* name;
        Turn turn;
    };
    for (auto [name, turn] :
         {Case{"right", Turn::Right}, Case{"up", Turn::Up}, Case{"left", Turn::Left}, Case{"down", Turn::Down}}) {
        const CubeRules::SideOrder before = GameState::SideNumber();
        play.Run(std::string("swipe ") + name);
        EXPECT_EQ(GameState::SideNumber(), CubeRules::Apply(turn, before)) << name;
        // The state reported to scripts must agree with the game's own numbering.
        EXPECT_EQ(play.State()["cube"]["SideNumber"], GameState::SideNumber()) << name;
        Settle();
    }
}

TEST_F(TouchFieldTest, ARefusedDirectionChangesNothingAndLeavesTheOthers) {
    struct Case {
        const char* name;
        bool rotation::Cube::*flag;
        glm::vec2 d;
    };
    for (auto [name, flag, d] :
         {Case{"right", &rotation::Cube::dragRight, {60, 0}}, Case{"left", &rotation::Cube::dragLeft, {-60, 0}},
          Case{"up", &rotation::Cube::dragUp, {0, 60}}, Case{"down", &rotation::Cube::dragDown, {0, -60}}}) {
        SCOPED_TRACE(name);
        // One direction is refused at a time, so the swipe back shows that the flag acts on its
        // own direction alone.
        cube.*flag = false;
        const CubeRules::SideOrder before = GameState::SideNumber();
        const glm::quat rotationBefore = cube.GetTransform().LocalRotation();
        const int angleBefore = cube.angle;
        SwipeBy(d);
        Settle();
        EXPECT_EQ(GameState::SideNumber(), before);
        EXPECT_EQ(cube.GetTransform().LocalRotation(), rotationBefore);
        EXPECT_EQ(cube.angle, angleBefore);
        EXPECT_FALSE(field.isDrag);
        // The other directions still turn.
        SwipeBy(-d);
        EXPECT_NE(GameState::SideNumber(), before);
        Settle();
        // Needed before the next row: the \"left\" row swipes right as its opposite, which the
        // \"right\" row has just refused.
        cube.*flag = true;
    }
}

TEST_F(TouchFieldTest, APressDuringATurnSnapsToItsEndAndStopsTheAnimation) {
    SwipeBy({80, 0});
    // Three frames put the cube partway, with a good part of the turn still to go.
    play.Frames(3);
    const glm::quat target = TableRotation();
    // Without a turn still under way the snap below would prove nothing, so the test ends here if
    // the cube has already arrived.
    ASSERT_GT(Apart(cube.GetTransform().LocalRotation(), target), 5.0f) << "the turn is still on its way";
    play.Run("press " + At(Centre()));
    EXPECT_TRUE(field.isDrag);
    EXPECT_LT(Apart(cube.GetTransform().LocalRotation(), target), 0.01f) << "snapped to the numbering's orientation";
    // Kept to show over the next ten frames that the animation was stopped and not merely
    // overtaken for one frame.
    const glm::quat snapped = cube.GetTransform().LocalRotation();
    play.Frames(10);
    EXPECT_EQ(cube.GetTransform().LocalRotation(), snapped) << "the stopped animation does not move it on";
    const CubeRules::SideOrder before = GameState::SideNumber();
    // Press and release share one point, so the movement is zero and neither direction wins.
    play.Run("release " + At(Centre()));
    EXPECT_EQ(GameState::SideNumber(), before) << "a release where the press was turns nothing";
    EXPECT_FALSE(field.isDrag);
}

// Each way the touch field is shut, and how to open it again.
struct Gate {
    const char* name;
    // The flag means the same for each gate: true opens the field and false shuts it.
    std::function<void(rotation::Cube&, bool open)> set;
};
// EndGame works the other way round from the other two: the field is open while it is false, hence
// the negation.
const Gate kGates[] = {
    {"EndGame", [](rotation::Cube&, bool open) { GameState::SetEndGame(!open); }},
    {"CanTouch", [](rotation::Cube&, bool open) { GameState::SetCanTouch(open); }},
    {"onDrag", [](rotation::Cube& cube, bool open) { cube.onDrag = open; }},
};

TEST_F(TouchFieldTest, NoSwipeWhileAGateIsShut) {
    for (const auto& gate : kGates) {
        SCOPED_TRACE(gate.name);
        gate.set(cube, false);
        const CubeRules::SideOrder before = GameState::SideNumber();
        // One swipe along each axis, so that neither a sideways nor a vertical turn slips through.
        SwipeBy({80, 0});
        SwipeBy({0, -80});
        EXPECT_EQ(GameState::SideNumber(), before);
        EXPECT_FALSE(field.isDrag) << "the press was not taken";
        gate.set(cube, true);
        // The same swipe that was ignored now turns the cube once from the old numbering, so
        // nothing was saved up while the gate was shut.
        SwipeBy({80, 0});
        EXPECT_EQ(GameState::SideNumber(), CubeRules::Apply(Turn::Right, before)) << "open again";
        Settle();
    }
}

TEST_F(TouchFieldTest, AReleaseWhileShutLeavesThePressAwaitedForTheNextOpenRelease) {
    const glm::vec2 c = Centre();
    for (const auto& gate : kGates) {
        SCOPED_TRACE(gate.name);
        const CubeRules::SideOrder before = GameState::SideNumber();
        play.Run("press " + At(c));
        ASSERT_TRUE(field.isDrag);
        gate.set(cube, false);
        // Had it been taken, this release would have been a left swipe.
        play.Run("release " + At(c + glm::vec2(-100, 0)));
        EXPECT_TRUE(field.isDrag) << "the release was dropped";
        EXPECT_EQ(GameState::SideNumber(), before);
        gate.set(cube, true);
        // This press is ignored: measured from it the release below would be an up swipe, measured from
        // the first press it is a right one.
        play.Run("press " + At(c + glm::vec2(0, -300)));
        // From the first press the movement is (100, 10), so sideways wins; from the ignored press
        // it would be (100, 310) and up would win.
        play.Run("release " + At(c + glm::vec2(100, 10)));
        EXPECT_FALSE(field.isDrag);
        EXPECT_EQ(GameState::SideNumber(), CubeRules::Apply(Turn::Right, before));
        Settle();
    }
}

TEST_F(TouchFieldTest, ATurnSetsEveryBlocksFlagAndChildRotationFromItsRow) {
    struct Case {
        glm::vec2 d;
        const char* flag;
        glm::vec3 child;
    };
    // From rest a right swipe gives the row (front 1, left 4); a down swipe after it the row (0, 4).
    for (auto [d, flag, child] : {Case{{80, 0}, "Z", {-90, 0, 0}}, Case{{0, -80}, "X", {0, 90, 90}}}) {
        SCOPED_TRACE(flag);
        SwipeBy(d);
        // A cube of 4 * 4 * 4 blocks without its inner 2 * 2 * 2 leaves 64 - 8 = 56. The check
        // also keeps the loops below from passing over an empty list.
        ASSERT_EQ(cube.BlockArray.size(), 56u);
        for (auto* animator : cube.BlockArray) {
            // Looked at right after the release, before any settling, because the flag is cleared
            // when the turn clip ends.
            EXPECT_TRUE(animator->GetBool(flag));
            EXPECT_LT(Apart(animator->GetTransform().GetChild(0)->LocalRotation(), engine::EulerToQuat(child)), 0.01f);
        }
        Settle();
        for (auto* animator : cube.BlockArray) EXPECT_FALSE(animator->GetBool(flag)) << "the clip's end cleared it";
    }
}

TEST_F(TouchFieldTest, StopAxisClearsOnlyTheNamedLetter) {
    auto& control = *cube.BlockArray.front()->GetComponent<rotation::CubeControll>();
    // All three are set so that a letter cleared by mistake would show.
    for (const char* axis : {"X", "Y", "Z"}) control.anim->SetBool(axis, true);
    // An unknown letter, a small letter and a longer name that contains valid ones: the name has
    // to match exactly. No frame runs in this test, so a clip's end cannot clear a flag meanwhile.
    for (const char* other : {"W", "x", "", "XY"}) control.StopAxis(other);
    for (const char* axis : {"X", "Y", "Z"}) EXPECT_TRUE(control.anim->GetBool(axis)) << axis;
    control.StopAxis("Y");
    EXPECT_TRUE(control.anim->GetBool("X"));
    EXPECT_FALSE(control.anim->GetBool("Y"));
    EXPECT_TRUE(control.anim->GetBool("Z"));
}

}  // namespace
