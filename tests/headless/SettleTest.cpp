/*
 * Checks that settle runs frames while a registered counter reports work in flight, and that it
 * fails the script when the work never ends. Tests steer the counter through two fields set before
 * the script runs, and look for the failure in the captured engine log.
 */
#include "engine/Engine.h"
#include "engine/Log.h"
#include "headless/HeadlessBackend.h"
#include "headless/ScriptRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// The runner with one source of background work whose count the test sets.
class SettleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::StartCapture();
        runner.AddInFlight([this] {
            // The work ends after a number of frames, as an exchange ends after a while.
            if (framesLeft > 0) --framesLeft;
            // The countdown moves once per call: from 20, the twentieth call is the first to
            // return 0. While stuck is set the answer stays 1.
            return framesLeft > 0 || stuck ? 1 : 0;
        });
    }
    void TearDown() override { engine::Log::StopCapture(); }

    int Run(const std::string& script) {
        std::istringstream in(script);
        return runner.Run(in, "settle.script");
    }

    headless::HeadlessBackend backend;
    engine::Engine engine{backend};
    std::ostringstream out;
    headless::ScriptRunner runner{engine, out};
    int framesLeft = 0;
    bool stuck = false;
};

TEST_F(SettleTest, RunsFramesUntilNothingIsInFlight) {
    framesLeft = 20;
    ASSERT_EQ(Run("settle\nstate\n"), 0);
    EXPECT_EQ(framesLeft, 0);
    EXPECT_NE(out.str().find("\"frame\":"), std::string::npos);
    EXPECT_EQ(Run("settle\n"), 0);
}

TEST_F(SettleTest, WorkThatNeverEndsFailsTheScriptAtItsLine) {
    stuck = true;
    EXPECT_NE(Run("frames 1\nsettle\nstate\n"), 0);
    const auto lines = engine::Log::Captured();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("settle.script line 2") != std::string::npos && line.find("still in flight") != std::string::npos;
    }));
    // Empty output shows that the state line after the failure never ran.
    EXPECT_EQ(out.str(), "");
}

}  // namespace
