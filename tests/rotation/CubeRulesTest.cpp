/*
 * Checks the rules that turn a six-sided cube by renumbering alone, with no scene or engine
 * started. An order lists which face stands at which place. Apply makes a new order from a turn,
 * and the faces now at places 2 (front) and 1 (left) form the key with which Find picks a table
 * row: the cube's rotation and the angle for reading the front face. Tests that speak for the
 * whole cube walk the orders Reachable collects; the geometric ones rebuild the rotation from
 * plain matrices and compare positions.
 */
#include "rotation/CubeRules.h"
#include "scene/BoardBuilder.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using rotation::CubeRules;
using Order = CubeRules::SideOrder;
using Turn = CubeRules::Turn;

// The index is a place and the value is the face standing there: 0 top, 1 left, 2 front, 3 right,
// 4 back, 5 bottom. At rest the two agree, so an order computed from kRest shows directly which
// place each face came from.
constexpr Order kRest{0, 1, 2, 3, 4, 5};
constexpr Turn kTurns[] = {Turn::Right, Turn::Left, Turn::Up, Turn::Down};

// Every numbering the four turns reach from the rest order.
std::set<Order> Reachable() {
    std::set<Order> seen{kRest};
    std::queue<Order> open;
    open.push(kRest);
    while (!open.empty()) {
        Order s = open.front();
        open.pop();
        // insert reports true just for an order not seen before, so an order is queued once and
        // the search ends when the turns lead to nothing new. Without that test it would circle
        // for ever, since four equal turns come back to their start.
        for (Turn turn : kTurns)
            if (seen.insert(CubeRules::Apply(turn, s)).second) open.push(CubeRules::Apply(turn, s));
    }
    return seen;
}

// R = Ry(y) Rx(x) Rz(z) on column vectors, built here from the plain rotation matrices rather than taken
// from the engine, so that the table is checked against the convention itself.
glm::mat3 Rotation(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const float cx = std::cos(r.x), sx = std::sin(r.x), cy = std::cos(r.y), sy = std::sin(r.y);
    const float cz = std::cos(r.z), sz = std::sin(r.z);
    // glm matrices are given column by column.
    const glm::mat3 rx(1, 0, 0, 0, cx, sx, 0, -sx, cx);
    const glm::mat3 ry(cy, 0, -sy, 0, 1, 0, sy, 0, cy);
    const glm::mat3 rz(cz, sz, 0, -sz, cz, 0, 0, 0, 1);
    // The z rotation acts first, then x, then y. For the row with front 0 and left 1, the angles
    // (-90, 0, 0) leave ry and rz as identities, and rx sends the top's normal (0, 1, 0) to (0, 0,
    // -1), towards the player.
    return ry * rx * rz;
}

// The outward side of each board face at rest.
constexpr glm::vec3 kRestNormal[6] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};

// The orientation table as the game's design gives it, written out apart from the game's own so that a wrong
// entry in any column of any row shows up.
// clang-format off
const CubeRules::Orientation kDesignTable[24] = {
    {0, 1, {-90, 0, 0}, 0, {-180, 180, 0}, 'X', 'Z'},
    {0, 2, {0, 90, -90}, 90, {180, 90, 0}, 'Z', 'X'},
    {0, 3, {90, 180, 0}, 180, {180, 0, 0}, 'X', 'Z'},
    {0, 4, {0, -90, 90}, 270, {0, 90, 90}, 'Z', 'X'},
    {1, 4, {0, -90, 0}, 0, {-90, 0, 0}, 'Z', 'Y'},
    {1, 5, {-90, -90, 0}, 90, {-180, 180, 0}, 'Y', 'Z'},
    {1, 2, {180, -90, 0}, 180, {90, 180, 0}, 'Z', 'Y'},
    {1, 0, {90, 180, -90}, 270, {180, 0, 0}, 'Y', 'Z'},
    {2, 1, {0, 0, 0}, 0, {-90, 0, 0}, 'X', 'Y'},
    {2, 5, {0, 0, -90}, 90, {180, 90, 0}, 'Y', 'X'},
    {2, 3, {0, 0, 180}, 180, {90, 180, 0}, 'X', 'Y'},
    {2, 0, {0, 0, 90}, 270, {0, 90, 90}, 'Y', 'X'},
    {3, 2, {0, 90, 0}, 0, {-90, 0, 0}, 'Z', 'Y'},
    {3, 5, {90, 90, 0}, 90, {180, 0, 0}, 'Y', 'Z'},
    {3, 4, {180, 90, 0}, 180, {90, 180, 0}, 'Z', 'Y'},
    {3, 0, {-90, 90, 0}, 270, {-180, 180, 0}, 'Y', 'Z'},
    {4, 3, {0, 180, 0}, 0, {-90, 0, 0}, 'X', 'Y'},
    {4, 5, {0, 180, 90}, 90, {0, 90, 90}, 'Y', 'X'},
    {4, 1, {0, 180, 180}, 180, {90, 180, 0}, 'X', 'Y'},
    {4, 0, {0, 180, -90}, 270, {180, 90, 0}, 'Y', 'X'},
    {5, 1, {90, 0, 0}, 0, {180, 0, 0}, 'X', 'Z'},
    {5, 4, {0, -90, -90}, 90, {180, 90, 0}, 'Z', 'X'},
    {5, 3, {-90, -90, -90}, 180, {-180, 180, 0}, 'X', 'Z'},
    {5, 2, {180, -90, -90}, 270, {0, 90, 90}, 'Z', 'X'},
};
// clang-format on

TEST(CubeRulesTest, EveryRowMatchesTheDesignTableInEveryColumn) {
    // The loop walks the design rows, so a surplus row in the game's table would go unnoticed
    // without this size check.
    ASSERT_EQ(CubeRules::Table().size(), std::size(kDesignTable));
    for (const CubeRules::Orientation& expected : kDesignTable) {
        SCOPED_TRACE("front " + std::to_string(expected.front) + ", left " + std::to_string(expected.left));
        // The row is looked up by its key, so the game's table may list its rows in another order.
        const auto row = CubeRules::Find(expected.front, expected.left);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->cubeEuler, expected.cubeEuler);
        EXPECT_EQ(row->angle, expected.angle);
        EXPECT_EQ(row->blockEuler, expected.blockEuler);
        EXPECT_EQ(row->horizontalFlag, expected.horizontalFlag);
        EXPECT_EQ(row->verticalFlag, expected.verticalFlag);
    }
}

TEST(CubeRulesTest, RightThenDownFromRest) {
    // The four side faces move one place round the upright axis: 1 from left to front, 2 to the
    // right, 3 to the back, 4 to the left. Top and bottom keep 0 and 5, and the key becomes (1,
    // 4).
    const Order right = CubeRules::Apply(Turn::Right, kRest);
    EXPECT_EQ(right, (Order{0, 4, 1, 2, 3, 5}));
    auto row = CubeRules::Find(right[2], right[1]);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->cubeEuler, glm::vec3(0, -90, 0));
    EXPECT_EQ(row->angle, 0);

    // Now the faces at places 1 and 3 stay. The top face 0 comes to the front, the front face 1
    // goes to the bottom, 5 to the back and 3 to the top, so the key is (0, 4).
    const Order down = CubeRules::Apply(Turn::Down, right);
    EXPECT_EQ(down, (Order{3, 4, 0, 2, 5, 1}));
    row = CubeRules::Find(down[2], down[1]);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->cubeEuler, glm::vec3(0, -90, 90));
    EXPECT_EQ(row->angle, 270);
}

TEST(CubeRulesTest, EachTurnBringsItsFaceToTheFront) {
    struct Case {
        Turn turn;
        int placeComingToFront;
    };
    // A turn is named after the way the cube moves, so the face coming forward is taken from the
    // opposite side: a right turn fetches the left face, a down turn the top one.
    for (auto [turn, from] : {Case{Turn::Right, 1}, Case{Turn::Left, 3}, Case{Turn::Down, 0}, Case{Turn::Up, 5}}) {
        for (const Order& s : Reachable()) EXPECT_EQ(CubeRules::Apply(turn, s)[2], s[std::size_t(from)]);
    }
}

TEST(CubeRulesTest, TwentyFourNumberingsEachOwningOneRowOfTheTable) {
    const std::set<Order> all = Reachable();
    EXPECT_EQ(all.size(), 24u);
    std::map<std::pair<int, int>, int> owners;
    for (const Order& s : all) {
        Order sorted = s;
        // Equality with kRest after sorting means that no face is lost or doubled, which a turn
        // copying one place over another would cause.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, kRest) << "a numbering is a permutation";
        EXPECT_TRUE(CubeRules::Find(s[2], s[1]).has_value()) << "front " << s[2] << " left " << s[1];
        ++owners[{s[2], s[1]}];
    }
    ASSERT_EQ(CubeRules::Table().size(), 24u);
    // A missing key reads as 0 through operator[], so a row that no order reaches fails just like
    // one that two orders share. With 24 orders and 24 rows, a count of 1 throughout makes the
    // pairing one-to-one.
    for (const auto& row : CubeRules::Table())
        EXPECT_EQ((owners[{row.front, row.left}]), 1) << "row " << row.front << "," << row.left;
    for (int face = 0; face < 6; ++face) EXPECT_FALSE(CubeRules::Find(face, face).has_value()) << "unreachable pair";
    EXPECT_FALSE(CubeRules::Find(2, 4).has_value()) << "the back is never beside the front";
}

TEST(CubeRulesTest, FourEqualTurnsRestoreAndOppositeTurnsUndo) {
    for (const Order& s : Reachable()) {
        for (Turn turn : kTurns) {
            Order t = s;
            for (int i = 0; i < 4; ++i) t = CubeRules::Apply(turn, t);
            EXPECT_EQ(t, s);
        }
        // Testing one sequence of each pair is enough: the orders are finite and closed under
        // turns, so if Left undoes Right for all of them, Right undoes Left too.
        EXPECT_EQ(CubeRules::Apply(Turn::Left, CubeRules::Apply(Turn::Right, s)), s);
        EXPECT_EQ(CubeRules::Apply(Turn::Up, CubeRules::Apply(Turn::Down, s)), s);
    }
}

TEST(CubeRulesTest, EveryRowFacesItsFrontToThePlayerAndItsLeftToTheLeft) {
    for (const auto& row : CubeRules::Table()) {
        const glm::mat3 r = Rotation(row.cubeEuler);
        // Two perpendicular directions fix a rotation completely, so with front and left in place
        // the other four faces have no freedom left. The tolerance is needed because the float
        // cosine of 90 degrees is not exactly 0.
        EXPECT_LT(glm::distance(r * kRestNormal[row.front], glm::vec3(0, 0, -1)), 1e-5f)
            << row.front << "," << row.left;
        EXPECT_LT(glm::distance(r * kRestNormal[row.left], glm::vec3(-1, 0, 0)), 1e-5f) << row.front << "," << row.left;
    }
}

TEST(CubeRulesTest, EveryRowsAngleMapsTheViewOntoTheTurnedFace) {
    // The cell that RotateIndex names for view cell (x, y) must, turned with the cube, sit at (x, y) of
    // the face nearest the player.
    for (const auto& row : CubeRules::Table()) {
        const glm::mat3 r = Rotation(row.cubeEuler);
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                // The mapping runs from the view to the face. In a row with angle 90, view cell
                // (0, 0) reads face cell (3, 0), and that cell must land at (-1.5, -1.5, -1.5)
                // once the cube is turned.
                const glm::ivec2 cell = CubeRules::RotateIndex({x, y}, row.angle);
                const glm::vec3 seen = r * scene::BoardBuilder::CellPosition(row.front, cell.x, cell.y);
                EXPECT_LT(glm::distance(seen, glm::vec3(float(x) - 1.5f, float(y) - 1.5f, -1.5f)), 1e-4f)
                    << "row " << row.front << "," << row.left << " view " << x << "," << y;
            }
        }
    }
}

TEST(CubeRulesTest, ASwipeTurnsByTheLargerPartOfItsMovementAndATieGoesVertical) {
    struct Case {
        glm::vec2 movement;
        std::optional<Turn> turn;
    };
    // Positive y is up. (40, 40) and (40, -40) are ties, so the sign of y decides; (0, 0) is a tie
    // as well but has no direction and must give no turn instead of a vertical one.
    const Case cases[] = {{{1, 0}, Turn::Right},      {{-1, 0}, Turn::Left},      {{0, 1}, Turn::Up},
                          {{0, -1}, Turn::Down},      {{40, 40}, Turn::Up},       {{40, -40}, Turn::Down},
                          {{-40, 40}, Turn::Up},      {{-40, -40}, Turn::Down},   {{5, 4}, Turn::Right},
                          {{-5, -4}, Turn::Left},     {{4, -5}, Turn::Down},      {{-4, 5}, Turn::Up},
                          {{0.5f, 0.5f}, Turn::Up},   {{0, 0}, std::nullopt}};
    for (const auto& [movement, turn] : cases)
        EXPECT_EQ(CubeRules::SwipeTurn(movement), turn) << movement.x << ", " << movement.y;
}

TEST(CubeRulesTest, RotateIndexTurnsTheCornerAndLeavesOtherAnglesAlone) {
    struct Case {
        int angle;
        glm::ivec2 corner;
    };
    // The quarter turns take the corner (0, 0) round the face through (3, 0), (3, 3) and (0, 3).
    // Angles are compared as they stand and not reduced: 360, 450 and -90 leave the cell where it
    // is.
    for (auto [angle, corner] : {Case{0, {0, 0}}, Case{90, {3, 0}}, Case{180, {3, 3}}, Case{270, {0, 3}},
                                 Case{-90, {0, 0}}, Case{45, {0, 0}}, Case{360, {0, 0}}, Case{450, {0, 0}}})
        EXPECT_EQ(CubeRules::RotateIndex({0, 0}, angle), corner) << angle;
    for (int angle : {-90, 1, 360}) EXPECT_EQ(CubeRules::RotateIndex({1, 3}, angle), glm::ivec2(1, 3)) << angle;
    // Each angle is a one-to-one map of the face, and 90 four times is no turn at all.
    for (int angle : {0, 90, 180, 270}) {
        // The set drops duplicates, so 16 entries from 16 cells mean that no two cells share an
        // image.
        std::set<std::pair<int, int>> images;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                glm::ivec2 c = CubeRules::RotateIndex({x, y}, angle);
                images.insert({c.x, c.y});
                glm::ivec2 back = {x, y};
                for (int i = 0; i < 4; ++i) back = CubeRules::RotateIndex(back, 90);
                EXPECT_EQ(back, glm::ivec2(x, y));
            }
        EXPECT_EQ(images.size(), 16u) << angle;
    }
}

TEST(CubeRulesTest, RotationButtonsTurnTheFrontFaceInItsPlane) {
    auto press = [](Turn middle, const Order& s) {
        // The front face is tipped to the bottom, the cube is turned sideways, and the front face
        // is brought up again. From rest with Left the orders are {4, 1, 0, 3, 5, 2}, {4, 0, 3, 5,
        // 1, 2} and finally {3, 0, 2, 5, 4, 1}.
        return CubeRules::Apply(Turn::Up, CubeRules::Apply(middle, CubeRules::Apply(Turn::Down, s)));
    };
    for (const Order& s : Reachable()) {
        // Places 2 and 4 keep their faces, while the other four pass theirs on in a ring: Left
        // sends top to left, left to bottom, bottom to right and right to top. Right runs the ring
        // the other way.
        EXPECT_EQ(press(Turn::Left, s), (Order{s[3], s[0], s[2], s[5], s[4], s[1]}));
        EXPECT_EQ(press(Turn::Right, s), (Order{s[1], s[5], s[2], s[0], s[4], s[3]}));
        for (Turn middle : {Turn::Left, Turn::Right}) {
            Order t = s;
            for (int i = 0; i < 4; ++i) t = press(middle, t);
            EXPECT_EQ(t, s) << "four presses of one button";
        }
    }
    // After Left the key is (2, 0) and after Right it is (2, 5): the same front face, read at 270
    // and at 90 degrees.
    const Order left = press(Turn::Left, kRest), right = press(Turn::Right, kRest);
    EXPECT_EQ(CubeRules::Find(left[2], left[1])->angle, 270);
    EXPECT_EQ(CubeRules::Find(right[2], right[1])->angle, 90);
}

}  // namespace
