#include "desktop/TextRasterizer.h"

#include "engine/Engine.h"
#include "engine/Text.h"
#include "headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace {

TEST(TextRasterizerTest, ALabelGrowingInATweenKeepsOnlyAFewMegabytesOfOldSizes) {
    headless::HeadlessBackend backend;
    engine::Engine engine(backend);
    auto& label = engine.GetScene().CreateUIObject("label").AddComponent<engine::Text>();
    label.SetString("Well done!");
    label.SetFontSize(120);
    desktop::TextRasterizer text;
    if (!text.Rasterize(label, 1.0f).texture) GTEST_SKIP() << "no font on this machine";
    // A second of a label scaling from 1 to 2.5, as the banner of a cleared face does: every frame a new size.
    // Each is uploaded as the window does it, which frees the pixels here: the budget still counts the picture.
    std::size_t lastBytes = 0;
    for (int i = 0; i <= 60; ++i) {
        const desktop::RasterizedText& drawn = text.Rasterize(label, 1.0f + 1.5f * float(i) / 60.0f);
        ASSERT_TRUE(drawn.texture);
        lastBytes = drawn.texture->Bytes();
        drawn.texture->HandOver();
        EXPECT_TRUE(drawn.texture->Pixels().empty());
        text.EndFrame();
    }
    EXPECT_LE(text.CachedBytes(), (std::size_t(8) << 20) + lastBytes);
    // Every size comes from the same two faces, regular and bold.
    EXPECT_LE(text.OpenFonts(), 2u);
    // What is drawn every frame stays: the same label at the same size is the same texture.
    const auto kept = text.Rasterize(label, 2.5f).texture;
    text.EndFrame();
    EXPECT_EQ(text.Rasterize(label, 2.5f).texture, kept);
}

// Once the picture is still, only the texts of its last frame stay: the same textures, drawn again as they are.
TEST(TextRasterizerTest, AStillPictureKeepsOnlyTheTextsItShows) {
    headless::HeadlessBackend backend;
    engine::Engine engine(backend);
    auto& shown = engine.GetScene().CreateUIObject("shown").AddComponent<engine::Text>();
    shown.SetString("BEST");
    shown.SetFontSize(40);
    auto& gone = engine.GetScene().CreateUIObject("gone").AddComponent<engine::Text>();
    gone.SetString("Tap to play");
    gone.SetFontSize(30);
    desktop::TextRasterizer text;
    if (!text.Rasterize(shown, 1.0f).texture) GTEST_SKIP() << "no font on this machine";
    text.Rasterize(gone, 1.0f);
    text.EndFrame();
    const auto kept = text.Rasterize(shown, 1.0f).texture;
    text.EndFrame();
    text.DropUndrawn();
    EXPECT_EQ(text.CachedBytes(), kept->Pixels().size());
    kept->HandOver();
    EXPECT_EQ(text.CachedBytes(), kept->Bytes());
    EXPECT_EQ(text.Rasterize(shown, 1.0f).texture, kept);
    EXPECT_TRUE(text.Rasterize(gone, 1.0f).texture);
}

}  // namespace
