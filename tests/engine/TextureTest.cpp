#include "engine/Texture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A picture with a painter is painted when its pixels are first read, once, and counts as unchanged by it.
TEST(TextureTest, APainterRunsOnceWhenThePixelsAreFirstWanted) {
    int paintings = 0;
    auto texture = std::make_shared<engine::Texture>("dot", 2, 1, [&paintings](const engine::Texture::Pen& pen) {
        ++paintings;
        pen.SetPixel(1, 0, {1.0f, 0.5f, 0.0f, 1.0f});
        pen.SetPixel(5, 5, {1.0f, 1.0f, 1.0f, 1.0f});  // outside: ignored
    });
    const std::uint64_t revision = texture->Revision();
    EXPECT_EQ(paintings, 0);
    EXPECT_EQ(texture->Bytes(), 8u);
    EXPECT_EQ(texture->Pixels(), (std::vector<std::uint8_t>{0, 0, 0, 0, 255, 128, 0, 255}));
    EXPECT_EQ(texture->Pixels().size(), 8u);
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(texture->Revision(), revision);
    // A later change starts from the painted picture, and counts.
    texture->SetPixel(0, 0, {0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(texture->Pixels(), (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 128, 0, 255}));
    EXPECT_EQ(paintings, 1);
    EXPECT_NE(texture->Revision(), revision);
}

// Handed to a backend that keeps its own copy, a texture frees its pixels and keeps its size; a painter
// that never ran never runs.
TEST(TextureTest, HandingOverFreesThePixelsButNotTheSize) {
    engine::Texture text("text", 3, 2, engine::Texture::Layout::Coverage);
    text.HandOver();
    EXPECT_TRUE(text.HandedOver());
    EXPECT_TRUE(text.Pixels().empty());
    EXPECT_EQ(text.Bytes(), 6u);

    int paintings = 0;
    engine::Texture icon("icon", 4, 4, [&paintings](const engine::Texture::Pen&) { ++paintings; });
    icon.HandOver();
    EXPECT_TRUE(icon.Pixels().empty());
    EXPECT_EQ(paintings, 0);
}

}  // namespace
