// Frames drawn only where the home screen's cube moved, in a real GL window: the kept picture with the
// changed part drawn again must be exactly the frame drawn whole (in a large window, where the spin is drawn
// at fewer pixels and scaled up, as close as that allows and in the same place), and every frame must be opaque.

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

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// The drawable's pixels as RGBA, bottom row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static Picture OfBackBuffer(int width, int height) {
        Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
        return picture;
    }

    int Translucent() const {
        int count = 0;
        for (std::size_t i = 3; i < rgba.size(); i += 4) count += rgba[i] != 255 ? 1 : 0;
        return count;
    }

    // The pixels whose colour differs from `other`'s: inside `region` when it is given, else outside it.
    int Differing(const Picture& other, const desktop::PixelRegion& region, bool inside) const {
        int count = 0;
        ForEach(region, inside, [&](std::size_t i) {
            count += (rgba[i] != other.rgba[i] || rgba[i + 1] != other.rgba[i + 1] || rgba[i + 2] != other.rgba[i + 2]) ? 1 : 0;
        });
        return count;
    }

    // The mean difference of a colour channel over `region` from `other`'s pixels `dx` and `dy` away, in steps
    // of 1/255.
    double MeanDifference(const Picture& other, const desktop::PixelRegion& region, int dx = 0, int dy = 0) const {
        double sum = 0;
        int pixels = 0;
        const auto offset = std::ptrdiff_t(dy) * width * 4 + std::ptrdiff_t(dx) * 4;
        ForEach(region, true, [&](std::size_t i) {
            const auto j = std::size_t(std::ptrdiff_t(i) + offset);
            for (std::size_t c = 0; c < 3; ++c) sum += std::abs(int(rgba[i + c]) - int(other.rgba[j + c]));
            ++pixels;
        });
        return pixels ? sum / (3.0 * pixels) : 0.0;
    }

private:
    void ForEach(const desktop::PixelRegion& region, bool inside, const std::function<void(std::size_t)>& visit) const {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool in = x >= region.x && x < region.x + region.width && y >= region.y && y < region.y + region.height;
                if (in == inside) visit((std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4);
            }
    }
};

// Runs the current test again on a virtual X server of its own; true when this run is that one.
bool OnDisplay() {
    if (std::getenv("DISPLAY") != nullptr) return true;
    const std::string self = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                             std::string(".") + testing::UnitTest::GetInstance()->current_test_info()->name();
    if (testing_support::RunProgram("command -v xvfb-run").exitCode != 0) {
        ADD_FAILURE() << "xvfb-run is missing";
        return false;
    }
    auto run = testing_support::RunProgram(testing_support::VirtualScreen("1080x2400x24") +
                                           " env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy /proc/" +
                                           std::to_string(::getpid()) + "/exe --gtest_filter=" + self);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
    return false;
}

// Twenty frames of the home screen's spin in a window of that size on a software renderer, each drawn where it
// changed and then whole; `compare` gets both pictures and the changed region.
void SpinFrames(int width, int height,
                const std::function<void(const Picture& inPart, const Picture& whole, const desktop::PixelRegion&)>& compare) {
    const testing_support::TempFolder folderGuard{"partial-frame"};
    auto window = desktop::DesktopBackend::Create({width, height, false});
    ASSERT_TRUE(window) << "no window on this display";
    platform::Paths::UseSingleFolder(folderGuard.Path());
    platform::Settings::Load({platform::Settings::DefaultFile()});
    engine::Prefs::Open(platform::Paths::DataFolder() / "prefs.json");
    {
        headless::HeadlessBackend clock;
        engine::Engine engine(clock);
        engine::Screen::SetSize(width, height);
        scene::GameScene game(engine);
        desktop::TextRasterizer text;
        desktop::GlRenderer renderer(text);
        ASSERT_TRUE(renderer.Initialise());
        renderer.SetSceneSamples(0);
        for (int i = 0; i < 30; ++i) engine.RunFrame();
        ASSERT_TRUE(engine::Screen::IdleMotion()) << "the home screen's cube spins by itself";

        desktop::DrawList list;
        desktop::FrameRecord shown;
        desktop::FrameRecord current;
        list.Gather(engine);
        shown.Record(list, width, height);
        renderer.Draw(list, width, height);
        int partFrames = 0;
        for (int frame = 0; frame < 20; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            engine.RunFrame();
            list.Gather(engine);
            current.Record(list, width, height);
            const auto region = current.ChangedRegion(shown);
            ASSERT_TRUE(region) << "the cube spins in every frame";
            if (region->width * region->height < width * height / 2) ++partFrames;
            renderer.Draw(list, width, height, false, region);
            const Picture inPart = Picture::OfBackBuffer(width, height);
            renderer.Draw(list, width, height);
            const Picture whole = Picture::OfBackBuffer(width, height);
            SCOPED_TRACE("region " + std::to_string(region->x) + "," + std::to_string(region->y) + " " +
                         std::to_string(region->width) + "x" + std::to_string(region->height));
            compare(inPart, whole, *region);
            EXPECT_EQ(inPart.Translucent(), 0);
            EXPECT_EQ(whole.Translucent(), 0);
            std::swap(current, shown);
        }
        EXPECT_EQ(partFrames, 20) << "only the cube's part of the window changes";
        // A still, drawn with samples, is opaque as well.
        renderer.Draw(list, width, height, true);
        EXPECT_EQ(Picture::OfBackBuffer(width, height).Translucent(), 0);
    }
    state::GameState::ResetClass();
    engine::Prefs::Close();
    platform::Paths::UseSingleFolder({});
}

TEST(PartialFrameTest, TheSpinDrawnInPartLooksAsDrawnWholeAndEveryFrameIsOpaque) {
    if (!OnDisplay()) return;
    SpinFrames(540, 960, [](const Picture& inPart, const Picture& whole, const desktop::PixelRegion& region) {
        EXPECT_EQ(inPart.Differing(whole, region, true), 0);
        EXPECT_EQ(inPart.Differing(whole, region, false), 0);
    });
}

// In a window of four times a phone's pixels the spin is drawn at a quarter of them and scaled up: softer, so not
// the same pixels, but close to them and in the same place (the frame drawn whole matches it worse when moved by a
// pixel either way), and nothing outside the changed region is touched.
TEST(PartialFrameTest, TheSpinOfALargeWindowDrawnReducedLiesWhereTheWholeFrameDoes) {
    if (!OnDisplay()) return;
    SpinFrames(1080, 1920, [](const Picture& inPart, const Picture& whole, const desktop::PixelRegion& region) {
        EXPECT_EQ(inPart.Differing(whole, region, false), 0);
        EXPECT_GT(inPart.Differing(whole, region, true), 0) << "drawn reduced, the spin is not the same pixels";
        const double aligned = inPart.MeanDifference(whole, region);
        EXPECT_LT(aligned, 2.5);
        for (const auto& [dx, dy] : {std::pair(1, 0), std::pair(-1, 0), std::pair(0, 1), std::pair(0, -1)}) {
            SCOPED_TRACE("moved by " + std::to_string(dx) + "," + std::to_string(dy));
            EXPECT_LT(aligned, inPart.MeanDifference(whole, region, dx, dy));
        }
    });
}

}  // namespace
