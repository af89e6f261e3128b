/*
 * Checks where rectangles end up for given anchors, pivots, sizes, scales and turns, and how a
 * canvas fits itself to the screen. A table of cases places a child in a known parent and compares
 * its world corners, its conversion of screen points and its hit test. Single tests then cover
 * resizing, nested scales and reparenting, and a second table lays a canvas out on several screen
 * sizes. Without a canvas, world x and y serve directly as screen points, so the expected numbers
 * can be worked out by hand.
 */
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "support/ScreenSize.h"

#include <gtest/gtest.h>

#include <array>

namespace {
using engine::RectTransform;
using glm::vec2;
using glm::vec3;

constexpr float kTolerance = 1e-3f;

void ExpectNear(vec2 actual, vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// Both arrays have to run in the same order, clockwise from the bottom left. The depth is checked
// too, since these layouts must stay in the plane z = 0.
void ExpectCorners(const RectTransform& rect, const std::array<vec2, 4>& expected) {
    auto corners = rect.GetWorldCorners();
    const char* names[] = {"bottom left", "top left", "top right", "bottom right"};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(vec2(corners[std::size_t(i)]), expected[std::size_t(i)], names[i]);
        EXPECT_NEAR(corners[std::size_t(i)].z, 0.0f, kTolerance) << names[i];
    }
}

struct PlacementCase {
    // Also becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    vec3 scale;
    // In degrees, anticlockwise.
    float rotationZ;
    // The names belong to the unturned rectangle: after a quarter turn its bottom left corner is
    // found at the bottom right.
    std::array<vec2, 4> corners;  // bottom left, top left, top right, bottom right
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// The parent covers x 100..500 and y 50..250 in world space (a root rectangle with its pivot bottom left).
class RectPlacementTest : public testing::TestWithParam<PlacementCase> {
protected:
    RectPlacementTest() {
        parent.SetPivot({0.0f, 0.0f});
        parent.SetSizeDelta({400.0f, 200.0f});
        parent.SetAnchoredPosition({100.0f, 50.0f});
        const PlacementCase& c = GetParam();
        child.SetAnchorMin(c.anchorMin);
        child.SetAnchorMax(c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.anchoredPosition);
        child.SetSizeDelta(c.sizeDelta);
        child.SetLocalScale(c.scale);
        child.SetLocalEulerAngles({0.0f, 0.0f, c.rotationZ});
    }

    engine::Scene scene;
    // The cast is unchecked and relies on CreateUIObject giving a RectTransform. The scene has to
    // be declared first, and the parent before the child.
    RectTransform& parent = static_cast<RectTransform&>(scene.CreateUIObject("Parent").GetTransform());
    RectTransform& child = static_cast<RectTransform&>(scene.CreateUIObject("Child", &parent).GetTransform());
};

TEST_P(RectPlacementTest, WorldCorners) { ExpectCorners(child, GetParam().corners); }

TEST_P(RectPlacementTest, ScreenPointsOfTheCornersAreTheLocalCorners) {
    auto world = child.GetWorldCorners();
    auto local = child.Rect();
    // In the order of GetWorldCorners. The way back from the screen undoes scale and rotation, so
    // the plain Rect() is expected in each case.
    std::array<vec2, 4> expected = {local.min, vec2(local.min.x, local.Max().y), local.Max(),
                                    vec2(local.Max().x, local.min.y)};
    for (std::size_t i = 0; i < 4; ++i) {
        vec2 found;
        ASSERT_TRUE(child.ScreenPointToLocalPoint(vec2(world[i]), found));
        ExpectNear(found, expected[i], "corner");
    }
}

TEST_P(RectPlacementTest, ContainsPointsJustInsideAndNotJustOutside) {
    auto c = child.GetWorldCorners();
    vec2 centre = (vec2(c[0]) + vec2(c[2])) * 0.5f;
    EXPECT_TRUE(child.ContainsScreenPoint(centre));
    // Points a pixel inside and outside the middle of every edge, along the edge's outward direction.
    for (std::size_t i = 0; i < 4; ++i) {
        // Edge i runs from corner i to the next, and % 4 joins the last to the first. The step is
        // one unit long; the smallest rectangle is 20 x 10, so a step inwards stays inside.
        vec2 edgeMiddle = (vec2(c[i]) + vec2(c[(i + 1) % 4])) * 0.5f;
        vec2 outward = glm::normalize(edgeMiddle - centre);
        EXPECT_TRUE(child.ContainsScreenPoint(edgeMiddle - outward)) << "edge " << i;
        EXPECT_FALSE(child.ContainsScreenPoint(edgeMiddle + outward)) << "edge " << i;
    }
}

// The size is the parent's size times the anchor span, plus the size delta. The pivot lies at its
// own fraction of that span, moved by the anchored position. In StretchedAcross the size is (400 *
// 1 - 40, 200 * 0 + 30) = (360, 30), and the pivot (0.5, 0) lands at x 100 + 200 = 300, y 50 + 100
// + 10 = 160. The corners therefore span x 120..480 and y 160..190. Scale and rotation apply about
// the pivot.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacementTest,
    testing::Values(
        PlacementCase{"CentredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {1, 1, 1}, 0,
                      {{{280, 140}, {280, 160}, {320, 160}, {320, 140}}}},
        PlacementCase{"BottomLeftPoint", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {1, 1, 1}, 0,
                      {{{110, 55}, {110, 75}, {150, 75}, {150, 55}}}},
        PlacementCase{"TopRightPoint", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {1, 1, 1}, 0,
                      {{{450, 225}, {450, 245}, {490, 245}, {490, 225}}}},
        PlacementCase{"OffCentrePivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {40, 20}, {1, 1, 1}, 0,
                      {{{290, 135}, {290, 155}, {330, 155}, {330, 135}}}},
        PlacementCase{"StretchedFully", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1, 1}, 0,
                      {{{100, 50}, {100, 250}, {500, 250}, {500, 50}}}},
        PlacementCase{"StretchedWithInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {1, 1, 1}, 0,
                      {{{110, 55}, {110, 245}, {490, 245}, {490, 55}}}},
        PlacementCase{"StretchedAcross", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {-40, 30}, {1, 1, 1}, 0,
                      {{{120, 160}, {120, 190}, {480, 190}, {480, 160}}}},
        PlacementCase{"StretchedAcrossOffCentrePivot", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 0}, {-40, 30},
                      {1, 1, 1}, 0, {{{100, 135}, {100, 165}, {460, 165}, {460, 135}}}},
        PlacementCase{"ScaledAboutACornerPivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 20}, {2, 2, 1}, 0,
                      {{{100, 50}, {100, 90}, {180, 90}, {180, 50}}}},
        PlacementCase{"ScaledAboutTheCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20},
                      {0.5f, 0.5f, 1}, 0, {{{290, 145}, {290, 155}, {310, 155}, {310, 145}}}},
        PlacementCase{"QuarterTurn", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {1, 1, 1}, 90,
                      {{{310, 130}, {290, 130}, {290, 170}, {310, 170}}}},
        PlacementCase{"QuarterTurnAboutACorner", {0, 0}, {0, 0}, {0, 0}, {50, 0}, {40, 20}, {1, 1, 1}, 90,
                      {{{150, 50}, {130, 50}, {130, 90}, {150, 90}}}}),
    [](const testing::TestParamInfo<PlacementCase>& testInfo) { return std::string(testInfo.param.name); });

// Sizes, anchored positions and reparenting, in a parent 400 x 200 with its pivot in the middle.
class RectTransformTest : public testing::Test {
protected:
    // With the pivot in the middle, the parent's local space runs from (-200, -100) to (200, 100).
    RectTransformTest() { parent.SetSizeDelta({400.0f, 200.0f}); }

    RectTransform& Make(const char* name, engine::Transform* under) {
        return static_cast<RectTransform&>(scene.CreateUIObject(name, under).GetTransform());
    }

    engine::Scene scene;
    RectTransform& parent = Make("Parent", nullptr);
};

TEST_F(RectTransformTest, SetSizeWithStretchedAnchorsKeepsTheMarginWhenTheParentGrows) {
    RectTransform& child = Make("Child", &parent);
    child.SetAnchorMin({0.0f, 0.25f});
    child.SetAnchorMax({1.0f, 0.75f});
    // The anchors span 400 x 100 of the parent, so this size is stored as the difference (-100,
    // 50). When the parent grows, the span becomes 500 x 200 and the same difference gives 400 x
    // 250.
    child.SetSize({300.0f, 150.0f});
    ExpectNear(child.SizeDelta(), {-100.0f, 50.0f}, "size delta");
    ExpectNear(child.Size(), {300.0f, 150.0f}, "size");
    parent.SetSizeDelta({500.0f, 400.0f});
    ExpectNear(child.Size(), {400.0f, 250.0f}, "size after the parent grew");
    child.SetAnchors({0.5f, 0.5f});
    child.SetSize({30.0f, 40.0f});
    ExpectNear(child.SizeDelta(), {30.0f, 40.0f}, "point anchors: the size is the size delta");
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionAgree) {
    RectTransform& child = Make("Child", &parent);
    child.SetAnchors({1.0f, 0.0f});  // the parent's bottom right corner: (200, -100) in its local space
    child.SetPivot({0.0f, 1.0f});
    child.SetAnchoredPosition({-30.0f, 40.0f});
    EXPECT_EQ(child.LocalPosition(), vec3(170.0f, -60.0f, 0.0f));
    child.SetLocalPosition({0.0f, 0.0f, 5.0f});
    ExpectNear(child.AnchoredPosition(), {-200.0f, 100.0f}, "anchored position");
    EXPECT_EQ(child.LocalPosition(), vec3(0.0f, 0.0f, 5.0f));
    // Stretched anchors: the reference point lies between them, at the pivot's fraction.
    child.SetAnchorMin({0.0f, 0.0f});
    child.SetAnchorMax({1.0f, 1.0f});
    child.SetPivot({0.25f, 0.5f});
    // The reference point is at x = -200 + 0.25 * 400 = -100, y = 0, so the local origin lies 100
    // to its right.
    child.SetLocalPosition({0.0f, 0.0f, 0.0f});
    ExpectNear(child.AnchoredPosition(), {100.0f, 0.0f}, "stretched anchored position");
}

TEST_F(RectTransformTest, SetPositionUnderAScaledParentLandsOnTheWorldPoint) {
    parent.SetLocalScale({0.5f, 0.5f, 1.0f});
    parent.SetAnchoredPosition({270.0f, 480.0f});
    RectTransform& child = Make("Child", &parent);
    child.SetAnchors({0.0f, 1.0f});
    // The world offset (30, 20) from the parent's pivot has to be divided by the parent's scale of
    // 0.5 before the anchor's place is taken off.
    child.SetPosition({300.0f, 500.0f, 0.0f});
    ExpectNear(vec2(child.Position()), {300.0f, 500.0f}, "world position");
    // Local (60, 40) from the parent's middle; the top left anchor is at (-200, 100).
    ExpectNear(child.AnchoredPosition(), {260.0f, -60.0f}, "anchored position");
}

TEST_F(RectTransformTest, NestedRectanglesCompose) {
    parent.SetLocalScale({0.5f, 0.5f, 1.0f});
    parent.SetAnchoredPosition({270.0f, 480.0f});  // world: x 170..370, y 430..530
    RectTransform& panel = Make("Panel", &parent);
    panel.SetAnchorMin({0.5f, 0.0f});
    panel.SetAnchorMax({1.0f, 1.0f});
    panel.SetSizeDelta({-20.0f, -20.0f});  // local 180 x 180, centred in the right half: x 10..190, y -90..90
    RectTransform& icon = Make("Icon", &panel);
    icon.SetAnchors({1.0f, 1.0f});
    icon.SetPivot({1.0f, 1.0f});
    icon.SetSizeDelta({40.0f, 20.0f});
    icon.SetLocalScale({2.0f, 2.0f, 1.0f});  // 80 x 40 in the panel, hanging from its top right corner
    ExpectCorners(panel, {{{275, 435}, {275, 525}, {365, 525}, {365, 435}}});
    // Scales multiply down the chain: 40 x 20 is doubled by the icon and halved by the outer
    // parent, so it is 40 x 20 in world space again.
    ExpectCorners(icon, {{{325, 505}, {325, 525}, {365, 525}, {365, 505}}});
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldCorners) {
    parent.SetLocalScale({0.5f, 0.5f, 1.0f});
    parent.SetAnchoredPosition({270.0f, 480.0f});
    RectTransform& other = Make("Other", nullptr);
    other.SetAnchoredPosition({100.0f, 100.0f});
    other.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    RectTransform& child = Make("Child", &parent);
    child.SetAnchors({0.0f, 0.0f});
    child.SetSizeDelta({60.0f, 30.0f});
    // Taken before the move, because the local values have to change: the new parent is turned by
    // 90 degrees and lacks the old one's scale of 0.5.
    auto before = child.GetWorldCorners();
    child.SetParent(&other);
    std::array<vec2, 4> expected;
    for (std::size_t i = 0; i < 4; ++i) expected[i] = vec2(before[i]);
    ExpectCorners(child, expected);
}

struct CanvasCase {
    int width, height;
    float scale;
    // The screen size divided by the scale, where the scale is the screen height / 1920: a 1200 x
    // 1600 screen gives 1440 x 1920 units.
    vec2 size;
};

void PrintTo(const CanvasCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class CanvasLayoutTest : public testing::TestWithParam<CanvasCase> {};

TEST_P(CanvasLayoutTest, CoversTheScreenAtTheHeightScale) {
    const CanvasCase& c = GetParam();
    // Set before the canvas is made, so that its first layout sees this size.
    testing_support::ScreenSize screen(c.width, c.height);
    engine::Scene scene;
    auto& canvasObject = scene.CreateUIObject("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    auto& root = static_cast<RectTransform&>(canvasObject.GetTransform());
    EXPECT_FLOAT_EQ(canvas.Scale(), c.scale);
    ExpectNear(root.Size(), c.size, "canvas size");
    const float w = float(c.width), h = float(c.height);
    ExpectCorners(root, {{{0, 0}, {0, h}, {w, h}, {w, 0}}});

    // A reference layout's bottom left button keeps its place in interface units at any screen size.
    auto& button = static_cast<RectTransform&>(scene.CreateUIObject("Button", &root).GetTransform());
    button.SetAnchors({0.0f, 0.0f});
    button.SetPivot({0.0f, 0.0f});
    button.SetAnchoredPosition({100.0f, 200.0f});
    button.SetSizeDelta({300.0f, 100.0f});
    const float s = c.scale;
    ExpectCorners(button, {{{100 * s, 200 * s}, {100 * s, 300 * s}, {400 * s, 300 * s}, {400 * s, 200 * s}}});
    vec2 local;
    ASSERT_TRUE(root.ScreenPointToLocalPoint({w, h}, local));
    // The root's pivot is in its middle, so the local origin is the screen centre and this corner
    // is half the canvas size away.
    ExpectNear(local, c.size * 0.5f, "top right screen corner in canvas units");

    // The engine lays the canvas out again when the window changes size.
    engine::Screen::SetSize(c.width * 2, c.height * 2);
    // No frame runs in this test, so the layout is called by hand. The doubled height doubles the
    // scale, so the corners move out while the size in units stays the same.
    canvas.Layout();
    ExpectCorners(root, {{{0, 0}, {0, 2 * h}, {2 * w, 2 * h}, {2 * w, 0}}});
    ExpectNear(root.Size(), c.size, "canvas size after doubling the screen");
}

// The height is 1920 units in each case and the width follows the screen's shape: 1440 on the
// wider screen, 720 on the narrow one.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasLayoutTest,
                         testing::Values(CanvasCase{1080, 1920, 1.0f, {1080, 1920}},
                                         CanvasCase{540, 960, 0.5f, {1080, 1920}},
                                         CanvasCase{1200, 1600, 1600.0f / 1920.0f, {1440, 1920}},
                                         CanvasCase{720, 1920, 1.0f, {720, 1920}}));

}  // namespace
