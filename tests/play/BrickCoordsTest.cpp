// The view cell of a brick for any position a float can hold: a brick dragged far off the screen, or to
// a point that is not a number, must land outside the 4 x 4 area, on the side it went.

#include "play/GameController.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using play_testing::PlayScene;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();

bool Inside(int index) {
    return index >= 0 && index <= 3;
}

TEST(BrickCoordsTest, FarAndNonNumberPositionsFallOutsideTheAreaOnTheirSide) {
    PlayScene play(1080, 1920);
    const glm::vec2 pivot(0.5f);
    const glm::vec2 middle = play.CellCentre({1, 2});
    ASSERT_EQ(play.Controller().BrickPositionToCoords({middle, 0.0f}, pivot), glm::ivec2(1, 2));
    // Sign of the side each coordinate went to: +1 beyond the right or top, -1 beyond the left or bottom.
    struct Case {
        float x;
        float y;
        int sideX;
        int sideY;
    };
    const Case cases[] = {
        {1e12f, middle.y, 1, 0}, {-1e12f, middle.y, -1, 0}, {middle.x, 1e30f, 0, 1}, {middle.x, -1e30f, 0, -1},
        {kMax, -kMax, 1, -1},    {kInf, middle.y, 1, 0},    {-kInf, kInf, -1, 1},    {3e9f, -3e9f, 1, -1},
    };
    for (const auto& c : cases) {
        const glm::ivec2 cell = play.Controller().BrickPositionToCoords({c.x, c.y, 0.0f}, pivot);
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " -> " << cell.x << " " << cell.y);
        if (c.sideX > 0) {
            EXPECT_GT(cell.x, 3);
        }
        if (c.sideX < 0) {
            EXPECT_LT(cell.x, 0);
        }
        if (c.sideX == 0) {
            EXPECT_EQ(cell.x, 1);
        }
        if (c.sideY > 0) {
            EXPECT_GT(cell.y, 3);
        }
        if (c.sideY < 0) {
            EXPECT_LT(cell.y, 0);
        }
        if (c.sideY == 0) {
            EXPECT_EQ(cell.y, 2);
        }
    }
    for (glm::vec3 nowhere : {glm::vec3(kNaN, middle.y, 0.0f), glm::vec3(middle.x, kNaN, 0.0f)}) {
        const glm::ivec2 cell = play.Controller().BrickPositionToCoords(nowhere, pivot);
        EXPECT_FALSE(Inside(cell.x) && Inside(cell.y)) << cell.x << " " << cell.y;
    }
}

}  // namespace
