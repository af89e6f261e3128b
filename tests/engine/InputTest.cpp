#include "engine/Input.h"
#include "support/ScreenSize.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();

TEST(InputTest, ThePointerStaysOnTheScreenWhateverItIsGiven) {
    testing_support::ScreenSize screen(540, 960);
    struct Case {
        glm::vec2 given;
        glm::vec2 kept;
    };
    const Case cases[] = {
        {{120.5f, 300.25f}, {120.5f, 300.25f}}, {{0.0f, 960.0f}, {0.0f, 960.0f}}, {{-0.5f, 961.0f}, {0.0f, 960.0f}},
        {{1e12f, -1e12f}, {540.0f, 0.0f}},      {{kMax, -kMax}, {540.0f, 0.0f}},  {{kInf, -kInf}, {540.0f, 0.0f}},
        {{-kInf, kInf}, {0.0f, 960.0f}},        {{kNaN, 10.0f}, {0.0f, 10.0f}},   {{10.0f, kNaN}, {10.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        engine::Input::SetPointer(c.given, true);
        EXPECT_EQ(engine::Input::PointerPosition(), c.kept) << c.given.x << " " << c.given.y;
        EXPECT_EQ(engine::Input::ClampToScreen(c.given), c.kept) << c.given.x << " " << c.given.y;
    }
    engine::Input::SetPointer({0.0f, 0.0f}, false);
}

}  // namespace
