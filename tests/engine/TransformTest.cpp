/*
 * Checks the engine's Euler angle convention and the way transforms combine through a parent
 * chain. The first half builds rotation matrices by hand from sines and cosines and compares the
 * engine's quaternion conversions with them, so the expected values do not depend on the code
 * under test. The second half sets up a three-level hierarchy and checks world poses, world
 * setters, point conversion and reparenting. Rotations are compared as matrices, since different
 * angles, or a quaternion and its negative, can stand for the same rotation.
 */
#include "engine/Scene.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <random>

namespace engine {
namespace {

// A 3x3 matrix from its rows, so the standard rotation matrices read as they are printed.
glm::mat3 FromRows(glm::vec3 r0, glm::vec3 r1, glm::vec3 r2) {
    // The glm constructor takes columns, so the rows go in as columns and the transpose puts them
    // right.
    return glm::transpose(glm::mat3(r0, r1, r2));
}

// A positive quarter turn takes +y to +z.
glm::mat3 Rx(float degrees) {
    float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
    return FromRows({1, 0, 0}, {0, c, -s}, {0, s, c});
}

// A positive quarter turn takes +z to +x, and +x to -z.
glm::mat3 Ry(float degrees) {
    float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
    return FromRows({c, 0, s}, {0, 1, 0}, {-s, 0, c});
}

// A positive quarter turn takes +x to +y.
glm::mat3 Rz(float degrees) {
    float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
    return FromRows({c, -s, 0}, {s, c, 0}, {0, 0, 1});
}

// The rightmost factor acts first, so a vector is turned about z, then x, then y. Swapping factors
// gives a different rotation as soon as two angles are nonzero.
glm::mat3 Reference(glm::vec3 e) { return Ry(e.y) * Rx(e.x) * Rz(e.z); }

void ExpectMatNear(const glm::mat3& actual, const glm::mat3& expected, float tolerance) {
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(actual[col][row], expected[col][row], tolerance) << "row " << row << ", column " << col;
}

void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The fourth column holds the translation, so this compares position as well as rotation and
// scale.
void ExpectMat4Near(const glm::mat4& actual, const glm::mat4& expected, float tolerance) {
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(actual[col][row], expected[col][row], tolerance) << "row " << row << ", column " << col;
}

// Mixes quarter and half turns, x values close to the poles at 90 and -90, and angles of more than
// a full turn such as 405.
const glm::vec3 kAngleTable[] = {
    {0, 0, 0},      {0, -90, 0},      {0, -90, 90},  {90, 180, -90}, {-90, -90, -90}, {21, 0, 0.8f},
    {0, 0, 90},     {90, 0, 0},       {-90, 0, 0},   {180, 0, 0},    {0, 180, 0},     {0, 0, 180},
    {30, 45, 60},   {-30, 200, -45},  {89.9f, 10, 20}, {-89.99f, 33, -71}, {135, -270, 405},
};

TEST(EulerConvention, MatchesRyRxRzOfTheStandardMatrices) {
    for (glm::vec3 e : kAngleTable) {
        SCOPED_TRACE(testing::Message() << "angles " << e.x << ", " << e.y << ", " << e.z);
        ExpectMatNear(glm::mat3_cast(EulerToQuat(e)), Reference(e), 1e-5f);
    }
}

TEST(EulerConvention, RoundTripKeepsTheRotationWithAnglesInRange) {
    std::vector<glm::vec3> angles(std::begin(kAngleTable), std::end(kAngleTable));
    // The fixed seed makes the random angles repeat from run to run, so a failure can be
    // reproduced.
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> any(-720.0f, 720.0f);
    for (int i = 0; i < 500; ++i) angles.push_back({any(generator), any(generator), any(generator)});
    // Random values hardly ever hit x at exactly 90 or -90, where y and z are no longer separate,
    // so the poles and their close neighbours are added by hand. 270 is the -90 pole written as a
    // positive angle.
    for (float y : {0.0f, 37.0f, -150.0f})
        for (float z : {0.0f, 25.0f, 300.0f}) {
            angles.push_back({90, y, z});
            angles.push_back({-90, y, z});
            angles.push_back({270, y, z});
            angles.push_back({89.999f, y, z});
            angles.push_back({-89.95f, y, z});
        }

    for (glm::vec3 e : angles) {
        SCOPED_TRACE(testing::Message() << "angles " << e.x << ", " << e.y << ", " << e.z);
        glm::vec3 back = QuatToEuler(EulerToQuat(e));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
        // The numbers themselves may differ after the trip: (135, 0, 0) and (45, 180, 180) are the
        // same rotation. Only the rotation has to survive.
        ExpectMatNear(Reference(back), Reference(e), 1e-5f);
    }
}

TEST(EulerConvention, UnlockedAnglesComeBackAsTheSameNumbers) {
    // With x strictly between -90 and 90 the angles of a rotation are unique up to whole turns.
    struct Case {
        glm::vec3 in, out;
    };
    // Results are brought into 0 to 360 by whole turns: -30 becomes 330, -45 becomes 315, 405
    // becomes 45 and -720 becomes 0.
    const Case cases[] = {
        {{21, 0, 0.8f}, {21, 0, 0.8f}},
        {{-30, 200, -45}, {330, 200, 315}},
        {{0, -90, 90}, {0, 270, 90}},
        {{45, 405, -720}, {45, 45, 0}},
    };
    for (const auto& c : cases) ExpectVecNear(QuatToEuler(EulerToQuat(c.in)), c.out, 2e-3f);
}

// At a pole the y and z turns act about the same line, so many pairs fit; the conversion must pick
// the one with z at 0. For (90, 50, 20) that leaves y = 50 - 20 = 30.
TEST(EulerConvention, GimbalLockPutsTheFreeTurnIntoY) {
    // At x = +90 only y - z is defined, at x = -90 only y + z.
    ExpectVecNear(QuatToEuler(EulerToQuat({90, 50, 20})), {90, 30, 0}, 2e-3f);
    // Here the turns add up, 50 + 20 = 70, and x comes back as 270 because results are never
    // negative.
    ExpectVecNear(QuatToEuler(EulerToQuat({-90, 50, 20})), {270, 70, 0}, 2e-3f);
}

TEST(EulerConvention, CubeFacesPointWhereTheGameExpects) {
    // Outward normals of the cube's faces at rest, indexed by face number.
    const glm::vec3 faceNormal[] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    const glm::vec3 towardsPlayer{0, 0, -1};
    EXPECT_EQ(faceNormal[2], towardsPlayer);

    struct Case {
        glm::vec3 euler;
        int face;
        glm::vec3 turnedTo;
    };
    // For the first row, the turn of -90 about y sends (x, y, z) to (-z, y, x), so the left face's
    // normal (-1, 0, 0) becomes (0, 0, -1), facing the player.
    const Case cases[] = {
        {{0, -90, 0}, 1, towardsPlayer},  // a turn to the right brings the left face to the front
        {{0, -90, 0}, 2, {1, 0, 0}},
        {{0, -90, 0}, 4, {-1, 0, 0}},
        {{0, 0, 90}, 0, {-1, 0, 0}},
        {{0, 0, 90}, 3, {0, 1, 0}},
        {{90, 0, 0}, 0, {0, 0, 1}},
        {{90, 0, 0}, 2, {0, 1, 0}},
        {{90, 0, 0}, 5, towardsPlayer},
        {{-90, 0, 0}, 5, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "face " << c.face << " under " << c.euler.x << ", " << c.euler.y << ", "
                                        << c.euler.z);
        ExpectVecNear(EulerToQuat(c.euler) * faceNormal[c.face], c.turnedTo, 1e-6f);
    }
}

class TransformHierarchy : public testing::Test {
protected:
    // Declaration order matters: the scene must exist before its objects, and each parent before
    // the child that is created under it.
    Scene scene;
    Transform& root = scene.CreateObject("Root").GetTransform();
    Transform& middle = scene.CreateObject("Middle", &root).GetTransform();
    Transform& leaf = scene.CreateObject("Leaf", &middle).GetTransform();

    // Only the root is scaled, and evenly, so everything below it has a world scale of 2 and no
    // shear. The leaf has no turn of its own and shares the middle's world rotation.
    void SetUp() override {
        root.SetLocalPosition({10, 20, 30});
        root.SetLocalEulerAngles({0, 90, 0});
        root.SetLocalScale(glm::vec3(2));
        middle.SetLocalPosition({1, 0, 0});
        middle.SetLocalEulerAngles({90, 0, 0});
        leaf.SetLocalPosition({0, 0, 3});
    }
};

TEST_F(TransformHierarchy, WorldPoseComposesThroughParents) {
    // Root: turn 90 about y maps (x, y, z) to (z, y, -x), scaled by 2.
    ExpectVecNear(middle.Position(), {10, 20, 28}, 1e-4f);
    // Middle: turn 90 about x maps (x, y, z) to (x, -z, y); the leaf's (0, 0, 3) becomes (0, -3, 0), then root.
    ExpectVecNear(leaf.Position(), glm::vec3(10, 20, 28) + glm::vec3(0, -6, 0), 1e-4f);
    // The parent's rotation stands on the left because the child's own turn is applied first.
    ExpectMatNear(glm::mat3_cast(leaf.Rotation()), Ry(90) * Rx(90), 1e-5f);
    ExpectVecNear(leaf.EulerAngles(), {90, 90, 0}, 2e-3f);
    const glm::mat4 world = leaf.LocalToWorldMatrix();
    // The length of each of the first three columns is the world scale along that axis, here the
    // root's 2 carried down two levels.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(glm::length(glm::vec3(world[axis])), 2.0f, 1e-5f);
}

TEST_F(TransformHierarchy, WorldSettersLandInWorldSpace) {
    // The setter has to undo the parents' offset, turns and scale to find a local position;
    // leaving any of them out would make the world position read back wrong.
    leaf.SetPosition({-4, 7, 1});
    ExpectVecNear(leaf.Position(), {-4, 7, 1}, 1e-4f);
    const glm::quat target = EulerToQuat({10, 250, -30});
    leaf.SetRotation(target);
    ExpectMatNear(glm::mat3_cast(leaf.Rotation()), glm::mat3_cast(target), 1e-5f);
    leaf.SetEulerAngles({0, 0, 45});
    ExpectMatNear(glm::mat3_cast(leaf.Rotation()), Rz(45), 1e-5f);
}

TEST_F(TransformHierarchy, PointsRoundTripThroughLocalSpace) {
    for (glm::vec3 p : {glm::vec3(0), glm::vec3(1, 2, 3), glm::vec3(-50, 0.5f, 8), glm::vec3(1e3f, -1e3f, 7)}) {
        ExpectVecNear(leaf.InverseTransformPoint(leaf.TransformPoint(p)), p, 1e-3f);
        ExpectVecNear(leaf.TransformPoint(leaf.InverseTransformPoint(p)), p, 1e-3f);
    }
    // The step along local x is untouched by the middle's turn about x. The root then turns it to
    // (0, 0, -1) and doubles it.
    ExpectVecNear(leaf.TransformPoint({1, 0, 0}), leaf.Position() + glm::vec3(0, 0, -2), 1e-4f);
}

TEST_F(TransformHierarchy, ReparentingKeepsTheWorldPoseWhenAsked) {
    // Parents turned by half turns and odd angles exercise every branch of the matrix decomposition.
    for (glm::vec3 parentEuler : {glm::vec3(0, 180, 0), glm::vec3(180, 0, 0), glm::vec3(90, 180, -90),
                                  glm::vec3(-90, -90, -90), glm::vec3(21, 0, 0.8f)}) {
        SCOPED_TRACE(testing::Message() << "new parent " << parentEuler.x << ", " << parentEuler.y << ", "
                                        << parentEuler.z);
        Transform& other = scene.CreateObject("Other").GetTransform();
        other.SetLocalPosition({-3, 5, 9});
        other.SetLocalEulerAngles(parentEuler);
        // A scale unlike the old parent's makes the local scale change too: the leaf needs 4 under
        // this parent to keep its world scale of 2.
        other.SetLocalScale(glm::vec3(0.5f));
        const glm::mat4 before = leaf.LocalToWorldMatrix();
        leaf.SetParent(&other);
        EXPECT_EQ(leaf.Parent(), &other);
        EXPECT_TRUE(leaf.IsChildOf(&other));
        EXPECT_EQ(middle.ChildCount(), 0);
        ExpectMat4Near(leaf.LocalToWorldMatrix(), before, 1e-3f);
        // Moving back restores the starting arrangement, so each new parent is tried from the same
        // pose and the return trip is checked as well.
        leaf.SetParent(&middle);
        ExpectMat4Near(leaf.LocalToWorldMatrix(), before, 1e-3f);
    }
    const glm::mat4 before = leaf.LocalToWorldMatrix();
    // Without a parent the local pose is the world pose, so it must take over everything the chain
    // contributed.
    leaf.SetParent(nullptr);
    EXPECT_EQ(leaf.Parent(), nullptr);
    ExpectMat4Near(leaf.LocalToWorldMatrix(), before, 1e-3f);
}

TEST_F(TransformHierarchy, ReparentingWithoutKeepingMovesTheObject) {
    Transform& other = scene.CreateObject("Other").GetTransform();
    other.SetLocalPosition({100, 0, 0});
    // Passing false leaves the local values alone, hence the zero tolerance below. The leaf jumps
    // from (10, 14, 28) to (100, 0, 3), as the new parent only adds its offset.
    leaf.SetParent(&other, false);
    ExpectVecNear(leaf.LocalPosition(), {0, 0, 3}, 0.0f);
    ExpectVecNear(leaf.Position(), {100, 0, 3}, 1e-5f);
    EXPECT_EQ(other.Find("Leaf"), &leaf);
    EXPECT_EQ(middle.Find("Leaf"), nullptr);
}

}  // namespace
}  // namespace engine
