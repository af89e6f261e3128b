// What the script runner accepts: the bounds of waits and drags, commands that take no words, pointer
// points far off the screen, what counts as visible, and a script's first line before any frame.

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/PointerEvents.h"
#include "engine/RectTransform.h"
#include "headless/HeadlessBackend.h"
#include "headless/ScriptRunner.h"
#include "support/ScreenSize.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <vector>

namespace {

// Keeps where each press, move and release of the pointer reached it.
class PointerLog : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
public:
    // Presses, moves and releases share this one list in the order they arrive, so back() is the
    // latest event, and a press followed directly by a release leaves exactly two entries.
    std::vector<glm::vec2> positions;
    void OnPointerDown(engine::PointerEventData& data) override { positions.push_back(data.position); }
    void OnDrag(engine::PointerEventData& data) override { positions.push_back(data.position); }
    void OnPointerUp(engine::PointerEventData& data) override { positions.push_back(data.position); }
};

// Wires the button's listener in Start, as the game's screen flow does with its buttons.
class ListenerAtStart : public engine::Component {
public:
    // Both pointers must be set before the scene starts, because Start dereferences button and
    // copies clicks into the listener.
    engine::Button* button = nullptr;
    int* clicks = nullptr;
    void Start() override {
        // The counter's address is captured by value, so the listener does not reach back into
        // this component when it fires.
        button->AddListener([count = clicks] { ++*count; });
    }
};

// A 1080 x 1920 screen with a canvas, a button in its middle and a full-screen pad that logs the pointer,
// with no frame run yet.
class ScriptBoundsTest : public ::testing::Test {
protected:
    // Members are constructed in this order and destroyed in reverse: the screen size comes before
    // the engine, the backend outlives the engine that refers to it, and the engine and the stream
    // outlive the runner.
    testing_support::ScreenSize screen{1080, 1920};
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};
    std::ostringstream out;
    headless::ScriptRunner runner{engine, out};
    // Set in SetUp and not owned here: the rectangle and the pad below belong to objects of the
    // engine's scene.
    engine::RectTransform* buttonRect = nullptr;
    PointerLog* pad = nullptr;
    int clicks = 0;

    void SetUp() override {
        auto& canvas = engine.GetScene().CreateUIObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& padObject = engine.GetScene().CreateUIObject("pad", &canvas.GetTransform());
        auto& padRect = static_cast<engine::RectTransform&>(padObject.GetTransform());
        padRect.SetAnchorMin({0.0f, 0.0f});
        padRect.SetAnchorMax({1.0f, 1.0f});
        padObject.AddComponent<engine::Image>();
        pad = &padObject.AddComponent<PointerLog>();
        // The button lies over part of the full-screen pad, and the click tests need it, not the
        // pad, to take the press there.
        auto& button = engine.GetScene().CreateUIObject("playButton", &canvas.GetTransform());
        buttonRect = static_cast<engine::RectTransform*>(&button.GetTransform());
        buttonRect->SetAnchors({0.5f, 0.5f});
        buttonRect->SetSize({200.0f, 100.0f});
        button.AddComponent<engine::Image>();
        auto& wiring = button.AddComponent<ListenerAtStart>();
        wiring.button = &button.AddComponent<engine::Button>();
        wiring.clicks = &clicks;
        // Adds the pointer to what a state line prints, as a two-number array, so a test can see
        // where the runner left it after the bounds were applied.
        runner.AddState("pointer", [] {
            const glm::vec2 p = engine::Input::PointerPosition();
            return nlohmann::json{p.x, p.y};
        });
    }

    // Runs a script; the error line it wrote, or "" when it ran through.
    std::string Error(const std::string& script) {
        // Runs the script on the shared runner, so the frame count, the clock and the printed
        // lines carry over from one call to the next within a test. It also checks that the return
        // code is zero exactly when nothing went to stderr, which lets callers test for "" alone.
        std::istringstream in(script);
        ::testing::internal::CaptureStderr();
        const int code = runner.Run(in, "bounds.script");
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code == 0, err.empty()) << script << ": " << err;
        return err;
    }

    // Reads the newest answer of all the scripts run so far in the test. The line is copied to
    // last because the read that ends the loop can clear its target. With no output yet, parsing
    // the empty text throws.
    nlohmann::json LastLine() const {
        std::istringstream in(out.str());
        std::string line, last;
        while (std::getline(in, line)) last = line;
        return nlohmann::json::parse(last);
    }
};

TEST_F(ScriptBoundsTest, RefusesWhatWouldNeverEndOrTakesWordsItDoesNotUse) {
    struct Case {
        const char* script;
        const char* message;
    };
    // The values sit just past a limit (600.5 against 600, 60.1 against 60) or far beyond it. The
    // scripts that begin with a valid line show that the number in the message is that of the
    // refused line, here 2.
    const Case cases[] = {
        {"wait 1e308\n", "bounds.script:1: 'wait' needs a number of seconds, 0 to 600"},
        {"frames 1\nwait 600.5\n", "bounds.script:2: 'wait' needs a number of seconds, 0 to 600"},
        {"frames 2147483647\n", "bounds.script:1: 'frames' needs a whole number of frames, 0 to 36000"},
        {"drag 10 10 20 20 1e9\n", "bounds.script:1: 'drag' takes a duration of 0 to 60 seconds"},
        {"drag 10 10 20 20 60.1\n", "bounds.script:1: 'drag' takes a duration of 0 to 60 seconds"},
        {"state now\n", "bounds.script:1: 'state' takes no arguments"},
        {"frames 1\nquit now\n", "bounds.script:2: 'quit' takes no arguments"},
    };
    for (const auto& c : cases) EXPECT_NE(Error(c.script).find(c.message), std::string::npos) << c.script;
    EXPECT_FALSE(runner.QuitSeen()) << "a refused quit does not end the run as a quit";
}

TEST_F(ScriptBoundsTest, TheLongestWaitAndDragStillRun) {
    // Sixty seconds at 60 frames a second give the 3600 moves; the state line itself runs no
    // frame.
    ASSERT_EQ(Error("frames 2\ndrag 10 10 20 20 60\nstate\n"), "");
    EXPECT_EQ(LastLine()["frame"], 2 + 1 + 3600 + 1) << "press, a move each frame for 60 s, release";
    // The drag has already moved the clock on, so the wait is measured as a difference.
    const double before = LastLine()["time"].get<double>();
    ASSERT_EQ(Error("wait 600\nstate\n"), "");
    const double waited = LastLine()["time"].get<double>() - before;
    // A wait ends on a whole frame, so it may run over by less than one frame of 1/60 s; the small
    // allowance below 600 covers rounding in the summed steps.
    EXPECT_GE(waited, 600.0 - 1e-6);
    EXPECT_LT(waited, 600.0 + 1.0 / 60.0);
}

TEST_F(ScriptBoundsTest, PointerPointsFarOffTheScreenLandOnItsEdge) {
    // Each axis is limited by itself: x = 1e12 becomes 1080 and y = -1e39 becomes 0. The second
    // value is also beyond the largest float, about 3.4e38.
    ASSERT_EQ(Error("move 1e12 -1e39\nstate\n"), "");
    EXPECT_EQ(LastLine()["pointer"], (nlohmann::json{1080.0, 0.0}));
    // Only y leaves the screen, so x must stay at 766 while y stops at 1920.
    ASSERT_EQ(Error("drag 147 165 766 1e12 0.05\nstate\n"), "");
    EXPECT_EQ(LastLine()["pointer"], (nlohmann::json{766.0, 1920.0}));
    ASSERT_FALSE(pad->positions.empty());
    for (glm::vec2 p : pad->positions) {
        EXPECT_TRUE(p.x >= 0.0f && p.x <= 1080.0f && p.y >= 0.0f && p.y <= 1920.0f) << p.x << " " << p.y;
    }
    EXPECT_EQ(pad->positions.back(), glm::vec2(766.0f, 1920.0f)) << "the release where the drag left the screen";
    // Dropping the drag's entries lets the next check compare the whole list with one press and
    // one release.
    pad->positions.clear();
    ASSERT_EQ(Error("press -1e300 1e300\nrelease 1e300 -1e300\n"), "");
    EXPECT_EQ(pad->positions, (std::vector<glm::vec2>{{0.0f, 1920.0f}, {1080.0f, 0.0f}}));
}

TEST_F(ScriptBoundsTest, VisibleMeansShownAndAtLeastPartlyOnTheScreen) {
    // The button is 200 x 100 interface units, which are pixels at 1080 x 1920; its anchor is the centre.
    struct Case {
        glm::vec2 offset;
        bool visible;
    };
    // The button reaches 100 to each side and 50 up and down from its centre at (540, 960). At x
    // offset -600 its right edge is 540 - 600 + 100 = 40, so a strip shows; at -640 that edge is
    // 0, and merely touching the border does not count. Likewise the top edge is at 10 for y
    // offset -1000 and at 0 for -1010, while at 1005 the bottom edge is 1915, still under 1920.
    const Case cases[] = {
        {{0.0f, 0.0f}, true},         {{-600.0f, 0.0f}, true},  {{-640.0f, 0.0f}, false},
        {{700.0f, 0.0f}, false},      {{0.0f, -1000.0f}, true}, {{0.0f, -1010.0f}, false},
        {{-790.0f, -1730.0f}, false}, {{0.0f, 1005.0f}, true},  {{0.0f, 1100.0f}, false},
    };
    for (const auto& c : cases) {
        buttonRect->SetAnchoredPosition(c.offset);
        // Emptied so that an earlier case's answer cannot be mistaken for this one. No frame runs
        // after the move either, so locate has to work from the position just set.
        out.str({});
        ASSERT_EQ(Error("locate playButton\n"), "");
        EXPECT_EQ(LastLine()["visible"], c.visible) << c.offset.x << " " << c.offset.y;
    }
}

TEST_F(ScriptBoundsTest, AnObjectOffTheScreenCannotBeClickedAndOnePartlyOnIsClickedWhereItShows) {
    ASSERT_EQ(Error("frames 1\n"), "");
    // The top edge is now at 960 - 1200 + 50 = -190, so no part of the button shows and the click
    // must be refused without reaching the listener.
    buttonRect->SetAnchoredPosition({0.0f, -1200.0f});
    EXPECT_NE(Error("click playButton\n").find("not visible"), std::string::npos);
    EXPECT_EQ(clicks, 0);
    // Only the top 20 pixels show; the button's centre lies below the screen.
    buttonRect->SetAnchoredPosition({0.0f, -990.0f});
    // The button now spans y from -80 to 20 with its centre at -30, so the click has to aim within
    // the strip from 0 to 20.
    ASSERT_EQ(Error("click playButton\n"), "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptBoundsTest, TheFirstLineActsOnAStartedSceneLikeTheSecond) {
    // No frame comes before the click, so it counts only if the runner calls Start, where the
    // listener is added, before it carries out the line. The one frame reported afterwards is the
    // click's own.
    ASSERT_EQ(Error("click playButton\nstate\n"), "");
    EXPECT_EQ(clicks, 1) << "the listener wired in Start hears the first line's click";
    EXPECT_EQ(LastLine()["frame"], 1) << "starting the scene runs no frame of its own";
}

}  // namespace
