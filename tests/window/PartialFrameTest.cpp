// Frames drawn only where the home screen's cube moved, in a real GL window: the kept picture with the
// changed part drawn again must be exactly the frame drawn whole, and every frame must be opaque.

#include "desktop/DesktopBackend.h"
#include "desktop/FrameRecord.h"
#include "desktop/GlRenderer.h"
#include "desktop/DrawList.h"
#include "desktop/TextRasterizer.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "headless/HeadlessBackend.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "scene/GameScene.h"
#include "state/GameState.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

std::vector<std::uint8_t> BackBuffer() {
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int Translucent(const std::vector<std::uint8_t>& pixels) {
    int count = 0;
    for (std::size_t i = 3; i < pixels.size(); i += 4) count += pixels[i] != 255 ? 1 : 0;
    return count;
}

int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        count += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    return count;
}

TEST(PartialFrameTest, TheSpinDrawnInPartLooksAsDrawnWholeAndEveryFrameIsOpaque) {
    const std::string self = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                             std::string(".") + testing::UnitTest::GetInstance()->current_test_info()->name();
    if (std::getenv("DISPLAY") == nullptr) {
        // The test runs itself again on a virtual X server of its own.
        if (testing_support::RunProgram("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is missing";
        auto run = testing_support::RunProgram(testing_support::VirtualScreen("1080x1920x24") +
                                               " env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy /proc/" +
                                               std::to_string(::getpid()) + "/exe --gtest_filter=" + self);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
        return;
    }
    const testing_support::TempFolder folderGuard{"partial-frame"};
    auto window = desktop::DesktopBackend::Create({kWidth, kHeight, false});
    ASSERT_TRUE(window) << "no window on this display";
    platform::Paths::UseSingleFolder(folderGuard.Path());
    platform::Settings::Load({platform::Settings::DefaultFile()});
    engine::Prefs::Open(platform::Paths::DataFolder() / "prefs.json");
    {
        headless::HeadlessBackend clock;
        engine::Engine engine(clock);
        engine::Screen::SetSize(kWidth, kHeight);
        scene::GameScene game(engine);
        desktop::TextRasterizer text;
        desktop::GlRenderer renderer(text);
        ASSERT_TRUE(renderer.Initialise());
        renderer.SetSceneSamples(0);
        for (int i = 0; i < 30; ++i) engine.RunFrame();

        desktop::DrawList list;
        desktop::FrameRecord shown;
        desktop::FrameRecord current;
        list.Gather(engine);
        shown.Record(list, kWidth, kHeight);
        renderer.Draw(list, kWidth, kHeight);
        int partFrames = 0;
        for (int frame = 0; frame < 20; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            engine.RunFrame();
            list.Gather(engine);
            current.Record(list, kWidth, kHeight);
            const auto region = current.ChangedRegion(shown);
            ASSERT_TRUE(region) << "the cube spins in every frame";
            if (region->width * region->height < kWidth * kHeight / 2) ++partFrames;
            renderer.Draw(list, kWidth, kHeight, false, region);
            const auto inPart = BackBuffer();
            renderer.Draw(list, kWidth, kHeight);
            const auto whole = BackBuffer();
            EXPECT_EQ(Differing(inPart, whole), 0) << "region " << region->x << "," << region->y << " "
                                                   << region->width << "x" << region->height;
            EXPECT_EQ(Translucent(inPart), 0);
            EXPECT_EQ(Translucent(whole), 0);
            std::swap(current, shown);
        }
        EXPECT_EQ(partFrames, 20) << "only the cube's part of the window changes";
        // A still, drawn with samples, is opaque as well.
        renderer.Draw(list, kWidth, kHeight, true);
        EXPECT_EQ(Translucent(BackBuffer()), 0);
    }
    state::GameState::ResetClass();
    engine::Prefs::Close();
    platform::Paths::UseSingleFolder({});
}

}  // namespace
