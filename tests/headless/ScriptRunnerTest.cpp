/*
 * Plays short scripts through a script runner on a headless engine and checks the JSON it prints,
 * its error text and its return code. The fixture puts one button in the middle of a 1080 x 1920
 * screen and registers a developer command and a state entry that share a click counter with the
 * button's listener. A test hands script text to Run, then reads the answers through Lines or the
 * errors from captured stderr. Output piles up from script to script until a test empties the
 * stream.
 */
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "headless/HeadlessBackend.h"
#include "headless/ScriptRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>

namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    headless::HeadlessBackend backend;
    engine::Engine engine{backend};
    std::ostringstream out;
    headless::ScriptRunner runner{engine, out};
    int clicks = 0;

    void SetUp() override {
        // The size is set through a static function, not on this engine, and the expected
        // rectangle and the tap points below depend on it.
        engine::Screen::SetSize(1080, 1920);
        auto& canvas = engine.GetScene().CreateUIObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& button = engine.GetScene().CreateUIObject("playButton", &canvas.GetTransform());
        auto& rect = static_cast<engine::RectTransform&>(button.GetTransform());
        rect.SetAnchors({0.5f, 0.5f});
        rect.SetSize({200.0f, 100.0f});
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>().AddListener([this] { ++clicks; });
        // A developer command gets only the words after its name, so "dev count 10" arrives as one
        // argument. Returning nullopt means success; a returned text becomes the script's error,
        // with the script name and line put before it.
        runner.AddDevCommand("count", [this](const std::vector<std::string>& args) -> std::optional<std::string> {
            if (args.size() != 1) return "count needs one number";
            clicks += std::stoi(args[0]);
            return std::nullopt;
        });
        // The function is called when a state line runs, so it reports the count at that point of
        // the script.
        runner.AddState("clicks", [this] { return clicks; });
    }

    int Run(const std::string& script) {
        std::istringstream in(script);
        return runner.Run(in, "test.script");
    }

    // Parses every line printed since the stream was last emptied as a JSON value of its own; a
    // line that is not JSON throws and fails the test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(ScriptRunnerTest, PlaysInputAndAnswersQueries) {
    ASSERT_EQ(Run("# a comment\n\n"
                  "locate playButton\n"
                  "click playButton\n"
                  "tap 540 960\n"
                  "tap 10 10\n"
                  "drag 540 960 540 990 0.1\n"
                  "dev count 10\n"
                  "wait 0.5\n"
                  "frames 3\n"
                  "state\n"),
              0);
    // Of all these commands only locate and state print, hence two lines.
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // At 1080 x 1920 the canvas scale is 1: a 200 x 100 rectangle centred on the screen.
    EXPECT_EQ(lines[0]["name"], "playButton");
    // The numbers are the left and bottom edges, then width and height: 540 - 100 = 440 and 960 -
    // 50 = 910.
    EXPECT_EQ(lines[0]["rect"], (nlohmann::json{440, 910, 200, 100}));
    EXPECT_EQ(lines[0]["visible"], true);
    // The tap at 10 10 misses the button. The drag ends 30 above the centre, within the half
    // height of 50, so its release still counts: 1 + 1 + 1 + 10 = 13.
    EXPECT_EQ(lines[1]["clicks"], 13) << "click, tap on it, the drag released on it, and the dev command";
    // 1 + 1 + 1 + (1 press + 6 moves + 1 release) frames of input, 30 of waiting, 3 more.
    EXPECT_EQ(lines[1]["frame"], 44);
    EXPECT_NEAR(lines[1]["time"].get<double>(), 44.0 / 60.0, 1e-6);
    EXPECT_EQ(lines[1]["screen"]["width"], 1080);
}

TEST_F(ScriptRunnerTest, ResizeChangesTheScreenTheGameSees) {
    ASSERT_EQ(Run("resize 720 1560\nstate\n"), 0);
    EXPECT_EQ(Lines()[0]["screen"]["height"], 1560);
    // The screen size outlasts this fixture, so it is put back for tests that run later in the
    // same process.
    engine::Screen::SetSize(1080, 1920);
}

TEST_F(ScriptRunnerTest, ErrorsNameTheLineAndStopTheScript) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Messages are matched as parts of the error text, so some give only its beginning. A word
    // that is no number counts as a missing one, and 2.5 frames is refused rather than cut to 2.
    const Case cases[] = {
        {"state\nfly 1 2\nstate\n", "test.script:2: unknown command 'fly'"},
        {"press 10\n", "test.script:1: 'press' needs X Y"},
        {"drag 1 2 3 x\n", "test.script:1: 'drag' needs X1 Y1 X2 Y2"},
        {"wait -1\n", "test.script:1: 'wait' needs a number of seconds"},
        {"frames 2.5\n", "test.script:1: 'frames' needs a whole number"},
        {"click nobody\n", "test.script:1: no object named 'nobody'"},
        {"key jump\n", "test.script:1: unknown key 'jump'"},
        {"screenshot a.png\n", "test.script:1: 'screenshot' needs a real window"},
        {"dev count\n", "test.script:1: count needs one number"},
        {"dev warp\n", "test.script:1: unknown developer command 'warp'"},
    };
    for (const auto& c : cases) {
        out.str({});
        ::testing::internal::CaptureStderr();
        int code = Run(c.script);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(code, 0) << c.script;
        EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
    }
    // Emptied again so that the count below covers this script alone: the first state prints, the
    // second must not.
    out.str({});
    ::testing::internal::CaptureStderr();
    Run("state\nfly\nstate\n");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines().size(), 1u) << "nothing after the failing line runs";
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptWithSuccess) {
    // The unknown command after quit would make the result nonzero if it were reached, so 0 shows
    // that the script stopped there.
    EXPECT_EQ(Run("quit\nfly\n"), 0);
    EXPECT_TRUE(runner.QuitSeen());
}

TEST_F(ScriptRunnerTest, HiddenObjectCannotBeClicked) {
    // The object keeps its name while inactive, and the expected error is "not visible" rather
    // than "no object named".
    engine.GetScene().Find("playButton")->SetActive(false);
    ::testing::internal::CaptureStderr();
    EXPECT_NE(Run("click playButton\n"), 0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not visible"), std::string::npos);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
