/*
 * Checks how two recorded frames are compared: whether they show the same picture, and if not,
 * which part of the window has to be drawn again. Each comparison takes the same path: the scene
 * is gathered into the draw list, the list is recorded, a change is applied, and both steps are
 * repeated into a second record. One table lists visible changes that must each be noticed.
 * Further tests cover window size, replaced textures, and changes that stay local, spread to the
 * whole window or remain out of sight.
 */
#include "desktop/FrameRecord.h"
#include "desktop/DrawList.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "headless/HeadlessBackend.h"
#include "support/ScreenSize.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>

namespace {

// A small frame: a camera on a block in the sun, sparks that have not flown yet, and a canvas with a picture
// and a label.
class FrameRecordTest : public testing::Test {
public:
    // Members are built in the order written and destroyed in reverse. The backend has to come
    // before the engine that refers to it, and the scene before the objects made in it; the
    // references further down point at objects owned elsewhere, not at copies.
    testing_support::ScreenSize screen{540, 960};
    headless::HeadlessBackend backend;
    desktop::DrawList list;
    engine::Engine engine{backend};
    engine::Scene& scene = engine.GetScene();
    engine::GameObject& cameraObject = scene.CreateObject("camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& block = scene.CreateObject("block");
    engine::MeshRenderer& renderer = block.AddComponent<engine::MeshRenderer>();
    engine::GameObject& sun = scene.CreateObject("sun");
    engine::Light& light = sun.AddComponent<engine::Light>();
    engine::ParticleSystem& sparks = scene.CreateObject("sparks").AddComponent<engine::ParticleSystem>();
    engine::GameObject& canvas = scene.CreateUIObject("canvas");
    engine::GameObject& picture = scene.CreateUIObject("picture", &canvas.GetTransform());
    engine::Image& image = picture.AddComponent<engine::Image>();
    engine::GameObject& label = scene.CreateUIObject("label", &canvas.GetTransform());
    engine::Text& text = label.AddComponent<engine::Text>();
    // Held by the fixture as well as by the image, so a test can repaint the texture in place and
    // also decide when its last owner lets go.
    std::shared_ptr<engine::Texture> sprite = std::make_shared<engine::Texture>("sprite", 2, 2);

    FrameRecordTest() {
        canvas.AddComponent<engine::Canvas>();
        // The camera is left at the origin, so the block stands five units in front of it and, one
        // unit wide, reaches from z 4.5 to 5.5.
        block.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        renderer.Properties().SetColor("_Color", {1.0f, 0.5f, 0.25f, 1.0f});
        image.SetSprite(sprite);
        text.SetString("Score");
        // One frame runs before a test starts, so the first record is taken from a scene that has
        // already been through an update.
        engine.RunFrame();
    }

    // Records the frame as it is, lets `change` alter it, and tells whether the record noticed.
    bool Noticed(const std::function<void()>& change, int width = 540, int height = 960) {
        desktop::FrameRecord before;
        desktop::FrameRecord after;
        list.Gather(engine);
        // Has to happen before the second Gather, since both records are made from the same draw
        // list.
        before.Record(list, 540, 960);
        change();
        list.Gather(engine);
        after.Record(list, width, height);
        return !after.SameAs(before);
    }
};

TEST_F(FrameRecordTest, AnUnchangedFrameRecordsTheSame) {
    EXPECT_FALSE(Noticed([] {}));
    // Time passing with nothing moving changes nothing either.
    EXPECT_FALSE(Noticed([this] { engine.RunFrame(); }));
}

// One visible change to the frame of a fresh fixture.
struct Change {
    // Serves as the test's name too, so it must stay unique and use only letters and spaces.
    const char* what;
    // Takes the fixture as an argument because the table is built before a fixture exists. A plain
    // function pointer is enough, as the lambdas capture nothing.
    void (*apply)(FrameRecordTest&);
};

// The lambdas in the table are not members of the fixture, which is why it keeps its objects
// public.
class FrameRecordChangeTest : public FrameRecordTest, public testing::WithParamInterface<Change> {};

TEST_P(FrameRecordChangeTest, IsNoticed) {
    EXPECT_TRUE(Noticed([this] { GetParam().apply(*this); }));
}

INSTANTIATE_TEST_SUITE_P(
    EveryVisibleChange, FrameRecordChangeTest,
    testing::Values(
        Change{"block moved",
               [](FrameRecordTest& fixture) {
                   fixture.block.GetTransform().SetPosition({0.1f, 0.0f, 5.0f});
               }},
        Change{"block turned",
               [](FrameRecordTest& fixture) {
                   fixture.block.GetTransform().SetEulerAngles({0.0f, 10.0f, 0.0f});
               }},
        Change{"block recoloured",
               [](FrameRecordTest& fixture) {
                   // Differs from the constructor's colour in alpha alone, 1.0 against 0.9, so
                   // comparing just red, green and blue would miss it.
                   fixture.renderer.Properties().SetColor("_Color", {1.0f, 0.5f, 0.25f, 0.9f});
               }},
        Change{"block dissolving",
               [](FrameRecordTest& fixture) { fixture.renderer.Properties().SetFloat("_Dissolve", 0.5f); }},
        Change{"block reshaped", [](FrameRecordTest& fixture) { fixture.renderer.SetMesh(engine::Mesh::Sphere); }},
        Change{"block reshaded", [](FrameRecordTest& fixture) { fixture.renderer.SetShader(engine::Shader::Unlit); }},
        Change{"block seen from behind",
               [](FrameRecordTest& fixture) { fixture.renderer.SetSides(engine::Sides::Far); }},
        Change{"block hidden", [](FrameRecordTest& fixture) { fixture.block.SetActive(false); }},
        Change{"renderer off", [](FrameRecordTest& fixture) { fixture.renderer.SetEnabled(false); }},
        Change{"camera moved",
               [](FrameRecordTest& fixture) {
                   fixture.cameraObject.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
               }},
        Change{"camera widened", [](FrameRecordTest& fixture) { fixture.camera.SetFieldOfView(50.0f); }},
        Change{"camera background",
               [](FrameRecordTest& fixture) {
                   fixture.camera.SetBackground({0.0f, 0.0f, 0.0f, 1.0f});
               }},
        Change{"camera stops clearing", [](FrameRecordTest& fixture) { fixture.camera.SetClearColor(false); }},
        Change{"sun turned",
               [](FrameRecordTest& fixture) { fixture.sun.GetTransform().SetEulerAngles({30.0f, 0.0f, 0.0f}); }},
        Change{"sun warmer", [](FrameRecordTest& fixture) { fixture.light.color = {1.0f, 0.9f, 0.8f}; }},
        Change{"sun dimmed", [](FrameRecordTest& fixture) { fixture.light.intensity = 0.5f; }},
        Change{"shade darker", [](FrameRecordTest& fixture) { fixture.light.ambient = glm::vec3(0.2f); }},
        Change{"sun set", [](FrameRecordTest& fixture) { fixture.sun.SetActive(false); }},
        Change{"sparks flying",
               [](FrameRecordTest& fixture) {
                   // Particles appear only once the system is played and a frame has run; without
                   // that frame there would be nothing new to record.
                   fixture.sparks.burst = 4;
                   fixture.sparks.Play();
                   fixture.engine.RunFrame();
               }},
        Change{"picture tinted",
               [](FrameRecordTest& fixture) {
                   fixture.image.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
               }},
        Change{"picture repainted",
               [](FrameRecordTest& fixture) {
                   // The image still holds the very same texture object, so comparing pointers is
                   // not enough: the record has to notice that the pixels changed.
                   fixture.sprite->SetPixel(0, 0, {1.0f, 0.0f, 0.0f, 1.0f});
               }},
        Change{"picture replaced",
               [](FrameRecordTest& fixture) {
                   // Same size as the old texture, so the record must tell them apart by something
                   // other than their dimensions.
                   fixture.image.SetSprite(std::make_shared<engine::Texture>("other", 2, 2));
               }},
        Change{"picture removed", [](FrameRecordTest& fixture) { fixture.image.SetSprite(nullptr); }},
        Change{"picture rounded", [](FrameRecordTest& fixture) { fixture.image.SetCornerRadius(8.0f); }},
        Change{"picture resized",
               [](FrameRecordTest& fixture) {
                   // The cast is valid because the picture was made by CreateUIObject; on an
                   // object with a plain transform it would be undefined behaviour.
                   static_cast<engine::RectTransform&>(fixture.picture.GetTransform()).SetSizeDelta({30.0f, 40.0f});
               }},
        Change{"picture glows", [](FrameRecordTest& fixture) { fixture.image.Material().SetFloat("_Glow", 50.0f); }},
        Change{"label rewritten", [](FrameRecordTest& fixture) { fixture.text.SetString("Score!"); }},
        Change{"label bolder", [](FrameRecordTest& fixture) { fixture.text.SetBold(true); }},
        Change{"label larger", [](FrameRecordTest& fixture) { fixture.text.SetFontSize(41); }},
        Change{"label realigned",
               [](FrameRecordTest& fixture) { fixture.text.SetAlignment(engine::TextAnchor::LowerLeft); }},
        Change{"label outlined",
               [](FrameRecordTest& fixture) { fixture.text.SetOutline({0.0f, 0.0f, 0.0f, 0.8f}, 4.0f); }},
        Change{"label hidden", [](FrameRecordTest& fixture) { fixture.label.SetActive(false); }}),
    [](const testing::TestParamInfo<Change>& given) {
        // GoogleTest allows no spaces in a parameterised test name, so "block moved" becomes
        // "blockmoved".
        std::string name = given.param.what;
        std::erase(name, ' ');
        return name;
    });

TEST_F(FrameRecordTest, AnotherDrawableSizeIsAnotherPicture) {
    // Nothing in the scene changes; one pixel of extra width alone must make the records differ.
    EXPECT_TRUE(Noticed([] {}, 541, 960));
}

TEST_F(FrameRecordTest, APictureMadeWhereAReleasedOneLayIsANewPicture) {
    desktop::FrameRecord before;
    list.Gather(engine);
        before.Record(list, 540, 960);
    // The record keeps no picture alive: once the old one is gone nothing equal to it can be on screen.
    image.SetSprite(nullptr);
    // Drops the fixture's share after the image has given up its own. The new texture has the same
    // name and size and may be allocated at the same address, so a record that compared addresses
    // would take it for the old one.
    sprite.reset();
    sprite = std::make_shared<engine::Texture>("sprite", 2, 2);
    image.SetSprite(sprite);
    desktop::FrameRecord after;
    list.Gather(engine);
        after.Record(list, 540, 960);
    EXPECT_FALSE(after.SameAs(before));
}

// Where a change must be drawn again: the block's part of the window when only the block changed, the
// whole window when anything else did.
class FrameRecordRegionTest : public FrameRecordTest {
public:
    // The result is empty when nothing has to be drawn again. The later frame is asked and the
    // earlier one passed in, in the same order as in Noticed.
    std::optional<desktop::PixelRegion> RegionOf(const std::function<void()>& change) {
        desktop::FrameRecord before;
        desktop::FrameRecord after;
        list.Gather(engine);
        before.Record(list, 540, 960);
        change();
        list.Gather(engine);
        after.Record(list, 540, 960);
        return after.ChangedRegion(before);
    }
    // Counts points on the border as inside and ignores the depth in z.
    static bool Holds(const desktop::PixelRegion& region, glm::vec3 screenPoint) {
        return screenPoint.x >= float(region.x) && screenPoint.x <= float(region.x + region.width) &&
               screenPoint.y >= float(region.y) && screenPoint.y <= float(region.y + region.height);
    }
    const desktop::PixelRegion whole{0, 0, 540, 960};
};

TEST_F(FrameRecordRegionTest, AChangedRendererIsDrawnAgainWhereItWasAndWhereItIs) {
    // Each point belongs to just one of the two positions: the block first spans x from -0.5 to
    // 0.5 and afterwards from 0 to 1. Both lie on the near side at z 4.5, which looks larger than
    // the far side and so marks the outer edge on screen.
    const glm::vec3 from = camera.WorldToScreenPoint({-0.5f, 0.5f, 4.5f});
    const glm::vec3 to = camera.WorldToScreenPoint({1.0f, -0.5f, 4.5f});
    const auto moved = RegionOf([this] { block.GetTransform().SetPosition({0.5f, 0.0f, 5.0f}); });
    ASSERT_TRUE(moved);
    EXPECT_TRUE(Holds(*moved, from)) << "the corner it left";
    EXPECT_TRUE(Holds(*moved, to)) << "the corner it reached";
    // The bound is a quarter of 540 * 960, or 129600 pixels, which rules out an answer that simply
    // returns the whole window.
    EXPECT_LT(moved->width * moved->height, whole.width * whole.height / 4);

    const glm::vec3 centre = camera.WorldToScreenPoint({0.5f, 0.0f, 5.0f});
    // Starts from the position the first change left behind. Only one unit of width is affected
    // now, against the 1.5 units covered by the old and new places together.
    const auto recoloured = RegionOf([this] { renderer.Properties().SetColor("_Color", {0.0f, 1.0f, 0.0f, 1.0f}); });
    ASSERT_TRUE(recoloured);
    EXPECT_TRUE(Holds(*recoloured, centre));
    EXPECT_LT(recoloured->width, moved->width) << "a block standing still is redrawn in its own place only";
}

TEST_F(FrameRecordRegionTest, ChangesBeyondTheRenderersOrBehindTheCameraRedrawTheWholeWindow) {
    // The changes run one after another on the same fixture and are not undone, so each starts
    // from the scene its predecessors left. RegionOf records a new first frame every time, which
    // keeps the comparisons separate. At z 0.2 the block reaches from -0.3 to 0.7 and crosses the
    // camera's plane, where its corners no longer project to a usable rectangle.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"label rewritten", [this] { text.SetString("Best"); }},
        {"camera moved", [this] { cameraObject.GetTransform().SetPosition({0.0f, 0.5f, 0.0f}); }},
        {"block reaching behind the camera", [this] { block.GetTransform().SetPosition({0.0f, 0.0f, 0.2f}); }},
        {"block shown", [this] { scene.CreateObject("second").AddComponent<engine::MeshRenderer>(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const auto region = RegionOf(change);
        ASSERT_TRUE(region);
        EXPECT_EQ(*region, whole);
    }
}

TEST_F(FrameRecordRegionTest, ARendererChangingWhereNoCameraSeesItChangesNothing) {
    // Moved out of view before the first record is taken. Were it still visible then, the place it
    // left would have to be drawn again. At heights 50 and 60 and only five units ahead, it stays
    // far above the view in both records.
    block.GetTransform().SetPosition({0.0f, 50.0f, 5.0f});
    EXPECT_FALSE(RegionOf([this] { block.GetTransform().SetPosition({0.0f, 60.0f, 5.0f}); }));
}

}  // namespace
