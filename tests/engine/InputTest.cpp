/*
 * Checks that a pointer position is held within the screen and that a controller button acts as
 * its key for a single frame. Input keeps its state in one place for the whole process, so tests
 * start a frame to clear presses and let the pointer go when done.
 */
#include "engine/Input.h"
#include "support/ScreenSize.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN compares false with every number, so a clamp made of plain comparisons could let it through;
// the cases expect 0 for it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();

TEST(InputTest, ThePointerStaysOnTheScreenWhateverItIsGiven) {
    testing_support::ScreenSize screen(540, 960);
    struct Case {
        glm::vec2 given;
        glm::vec2 kept;
    };
    // Both edges belong to the screen, so y = 960 is kept while 961 becomes 960. x and y are held
    // separately: a NaN in one leaves the other as given.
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

namespace {

TEST(InputTest, ControllerButtonsPressTheKeysTheyStandForAndOnlyForOneFrame) {
    using engine::Input;
    using engine::Key;
    using engine::PadButton;
    // X, Y and Start are paired with Key::Other, so for them none of the eight keys checked below
    // may go down.
    const std::pair<PadButton, Key> cases[] = {
        {PadButton::A, Key::Enter},       {PadButton::B, Key::Escape},       {PadButton::LeftShoulder, Key::Q},
        {PadButton::RightShoulder, Key::E}, {PadButton::Up, Key::Up},        {PadButton::Down, Key::Down},
        {PadButton::Left, Key::Left},     {PadButton::Right, Key::Right},    {PadButton::X, Key::Other},
        {PadButton::Y, Key::Other},       {PadButton::Start, Key::Other}};
    for (const auto& [button, key] : cases) {
        // Ends the press of the round before, which would otherwise still count in this one.
        Input::BeginFrame();
        Input::PressPadButton(button);
        EXPECT_TRUE(Input::GetPadButtonDown(button)) << engine::PadButtonName(button);
        EXPECT_EQ(engine::PadButtonFromName(engine::PadButtonName(button)), button);
        for (Key any : {Key::Enter, Key::Escape, Key::Q, Key::E, Key::Up, Key::Down, Key::Left, Key::Right})
            EXPECT_EQ(Input::GetKeyDown(any), any == key) << engine::PadButtonName(button) << " " << engine::KeyName(any);
        Input::BeginFrame();
        EXPECT_FALSE(Input::GetPadButtonDown(button));
        EXPECT_FALSE(key != Key::Other && Input::GetKeyDown(key));
    }
    EXPECT_EQ(engine::PadButtonFromName("select"), PadButton::Other);
    // Each name must survive the way to a key and back, so "shift+tab" has to be a key of its own
    // and not plain tab.
    for (const char* name : {"1", "2", "3", "tab", "shift+tab", "space"})
        EXPECT_EQ(engine::KeyName(engine::KeyFromName(name)), std::string(name));
}

}  // namespace
