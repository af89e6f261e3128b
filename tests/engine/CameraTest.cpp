/*
 * Checks the mapping from world points to screen pixels and from pixels back to rays, along with
 * depth, viewport and changes of screen size. The fixture places the camera so that the part of
 * the plane z = 0 it sees can be worked out by hand, and the expected pixels follow from plain
 * proportion. Screen points have y = 0 at the bottom edge, and their z is the distance in world
 * units in front of the camera. The screen size is shared by the whole process, so the fixture
 * puts it back after each test.
 */
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// The game's camera: in front of a 1080 x 1920 portrait screen, looking at the plane z = 0.
class CameraProjection : public testing::Test {
protected:
    static constexpr float kDistance = 715.0f;
    const glm::vec3 eye{-540, 960, -kDistance};
    // Half of the 63 degree field of view that SetUp sets: 715 * tan(31.5) is about 438 units from
    // the centre of the view to its top edge at z = 0, and about 246 to its side.
    const float halfHeight = kDistance * std::tan(glm::radians(31.5f));
    const float halfWidth = halfHeight * 1080.0f / 1920.0f;

    Scene scene;
    Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
    // Members are initialised before SetUp runs, so this is the size from before the test changes
    // it.
    const int savedWidth = Screen::Width();
    const int savedHeight = Screen::Height();

    void SetUp() override {
        Screen::SetSize(1080, 1920);
        camera.GetTransform().SetPosition(eye);
        // With no turn the camera looks along +z, from z = -715 towards the plane at 0.
        camera.GetTransform().SetEulerAngles({0, 0, 0});
        camera.SetFieldOfView(63.0f);
    }
    void TearDown() override { Screen::SetSize(savedWidth, savedHeight); }

    static void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

TEST_F(CameraProjection, PlaneInFrontMapsOntoTheWholeScreen) {
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    // Offsets on the plane scale evenly: half of halfWidth and half of halfHeight land half way to
    // the edges, at 540 + 270 = 810 and 960 + 480 = 1440.
    const Case cases[] = {
        {{-540, 960, 0}, {540, 960, kDistance}},
        {{-540, 960 + halfHeight, 0}, {540, 1920, kDistance}},
        {{-540, 960 - halfHeight, 0}, {540, 0, kDistance}},
        {{-540 + halfWidth, 960, 0}, {1080, 960, kDistance}},
        {{-540 - halfWidth, 960 - halfHeight, 0}, {0, 0, kDistance}},
        {{-540 + halfWidth / 2, 960 + halfHeight / 2, 0}, {810, 1440, kDistance}},
        // Twice as far, the same offset covers half the distance to the edge.
        {{-540, 960 + halfHeight, kDistance}, {540, 1440, 2 * kDistance}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world.x << ", " << c.world.y << ", " << c.world.z);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 0.05f);
    }
}

TEST_F(CameraProjection, DepthIsTheDistanceAlongTheForwardAxisOnly) {
    // 285 - (-715) = 1000, whatever the offset in x and y. A point behind the camera, as in the
    // next check, has a negative depth.
    EXPECT_NEAR(camera.WorldToScreenPoint({300, -200, 285}).z, 1000.0f, 1e-3f);
    EXPECT_NEAR(camera.WorldToScreenPoint({-540, 960, -kDistance - 50}).z, -50.0f, 1e-3f);
}

TEST_F(CameraProjection, TurnedCameraLooksAlongItsOwnZ) {
    // Turned a quarter right about y, the camera looks along +x and its right-hand side is -z.
    camera.GetTransform().SetEulerAngles({0, 90, 0});
    ExpectNear(camera.WorldToScreenPoint(eye + glm::vec3(500, 0, 0)), {540, 960, 500}, 0.05f);
    EXPECT_GT(camera.WorldToScreenPoint(eye + glm::vec3(500, 0, -100)).x, 540.0f);
    EXPECT_GT(camera.WorldToScreenPoint(eye + glm::vec3(500, 100, 0)).y, 960.0f);
    // Rolled a quarter about z, the world's +x is the screen's down.
    camera.GetTransform().SetEulerAngles({0, 0, 90});
    EXPECT_LT(camera.WorldToScreenPoint(eye + glm::vec3(100, 0, 500)).y, 960.0f);
}

TEST_F(CameraProjection, ScaleAndParentsDoNotDistortTheView) {
    Transform& rig = scene.CreateObject("Rig").GetTransform();
    rig.SetLocalPosition({7, -3, 2});
    rig.SetLocalEulerAngles({0, 30, 0});
    rig.SetLocalScale(glm::vec3(3));
    // The parent is set first and the world position and angles after it, so these undo the rig's
    // offset and turn. The rig's scale of 3 remains, and if it entered the view the point would
    // miss the top edge.
    camera.GetTransform().SetParent(&rig);
    camera.GetTransform().SetPosition(eye);
    camera.GetTransform().SetEulerAngles({0, 0, 0});
    ExpectNear(camera.WorldToScreenPoint({-540, 960 + halfHeight, 0}), {540, 1920, kDistance}, 0.05f);
}

TEST_F(CameraProjection, ClipPlanesMapToTheOpenGlDepthRange) {
    camera.SetClipPlanes(1.0f, 2000.0f);
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // Depth after the perspective divide, for a point straight ahead of the camera at the given
    // distance.
    auto ndcDepth = [&](float distance) {
        glm::vec4 clip = viewProjection * glm::vec4(eye + glm::vec3(0, 0, distance), 1.0f);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(ndcDepth(1.0f), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcDepth(2000.0f), 1.0f, 1e-4f);
    // Depth between the planes does not grow evenly with distance, so only its order is checked.
    EXPECT_LT(ndcDepth(100.0f), ndcDepth(200.0f));
}

TEST_F(CameraProjection, ScreenRaysProjectBackOntoTheirPoints) {
    // Turned about all three axes, so a rotation left out on the way there or back would move the
    // points.
    camera.GetTransform().SetEulerAngles({21, -40, 0.8f});
    for (glm::vec2 point : {glm::vec2(540, 960), glm::vec2(0, 0), glm::vec2(1080, 1920), glm::vec2(123, 1700)}) {
        SCOPED_TRACE(testing::Message() << "screen " << point.x << ", " << point.y);
        const Ray ray = camera.ScreenPointToRay(point);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        ExpectNear(ray.origin, eye, 1e-3f);
        // Near or far, a point on the ray must fall on the same pixel. Its depth is not compared,
        // since away from the centre it is less than the distance along the ray.
        for (float distance : {10.0f, 715.0f, 3000.0f}) {
            const glm::vec3 onScreen = camera.WorldToScreenPoint(ray.origin + ray.direction * distance);
            EXPECT_NEAR(onScreen.x, point.x, 0.05f);
            EXPECT_NEAR(onScreen.y, point.y, 0.05f);
        }
    }
    const Ray centre = camera.ScreenPointToRay({540, 960});
    ExpectNear(centre.direction, camera.GetTransform().Rotation() * glm::vec3(0, 0, 1), 1e-5f);
}

TEST_F(CameraProjection, ViewportOffsetsAndScalesTheProjection) {
    // The viewport is given in fractions of the screen: x 0.25 * 1080 = 270, y 0.5 * 1920 = 960,
    // width 540 and height 480.
    camera.SetViewport({0.25f, 0.5f, 0.5f, 0.25f});
    EXPECT_EQ(camera.PixelRect(), (ScreenRect{270, 960, 540, 480}));
    EXPECT_FLOAT_EQ(camera.Aspect(), 540.0f / 480.0f);
    // The field of view is vertical, so the half height stays and the half width follows the new
    // aspect: 438 * 1.125 is about 493.
    const float viewportHalfWidth = halfHeight * 540.0f / 480.0f;
    ExpectNear(camera.WorldToScreenPoint({-540, 960, 0}), {540, 1200, kDistance}, 0.05f);
    ExpectNear(camera.WorldToScreenPoint({-540, 960 + halfHeight, 0}), {540, 1440, kDistance}, 0.05f);
    ExpectNear(camera.WorldToScreenPoint({-540 - viewportHalfWidth, 960 - halfHeight, 0}), {270, 960, kDistance},
               0.05f);
    // Points stay in pixels of the whole screen, not counted from the viewport's corner.
    const Ray ray = camera.ScreenPointToRay({300, 1000});
    const glm::vec3 back = camera.WorldToScreenPoint(ray.origin + ray.direction * 500.0f);
    EXPECT_NEAR(back.x, 300.0f, 0.05f);
    EXPECT_NEAR(back.y, 1000.0f, 0.05f);
}

TEST_F(CameraProjection, FollowsTheScreenSize) {
    // The camera already exists, so it has to follow the size as it changes. The shape is still
    // 9:16, so the same world point lands at half the pixels.
    Screen::SetSize(540, 960);
    EXPECT_EQ(camera.PixelRect(), (ScreenRect{0, 0, 540, 960}));
    ExpectNear(camera.WorldToScreenPoint({-540, 960 + halfHeight, 0}), {270, 960, kDistance}, 0.05f);
}

}  // namespace
}  // namespace engine
