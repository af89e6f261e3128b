#include "desktop/GlTextureCache.h"

#include "engine/Texture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {
using testing::ElementsAre;
using testing::ElementsAreArray;

// RGBA pixels whose four channels all hold the given values, row by row.
std::vector<std::uint8_t> Grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> pixels;
    for (int v : values)
        for (int c = 0; c < 4; ++c) pixels.push_back(std::uint8_t(v));
    return pixels;
}

TEST(GlTextureCacheTest, EachMipmapTexelAveragesItsBoxAbove) {
    // 2 x 2 to 1 x 1, rounded to the nearest.
    EXPECT_THAT(desktop::GlTextureCache::LevelBelow(Grey({0, 255, 255, 255}), 2, 2), ElementsAreArray(Grey({191})));
    // 4 x 2 to 2 x 1: two boxes side by side.
    EXPECT_THAT(desktop::GlTextureCache::LevelBelow(Grey({10, 20, 100, 100, 30, 40, 200, 200}), 4, 2),
                ElementsAreArray(Grey({25, 150})));
    // An odd last column joins the box before it: 3 x 1 to 1 x 1 averages all three.
    EXPECT_THAT(desktop::GlTextureCache::LevelBelow(Grey({0, 30, 90}), 3, 1), ElementsAreArray(Grey({40})));
    // 1 x 3 to 1 x 1, the same down a column.
    EXPECT_THAT(desktop::GlTextureCache::LevelBelow(Grey({0, 30, 90}), 1, 3), ElementsAreArray(Grey({40})));
    // One byte of coverage per texel, as white pictures are kept.
    EXPECT_THAT(desktop::GlTextureCache::LevelBelow({0, 255, 255, 255, 9, 9}, 3, 2, 1), ElementsAre(131));
    // Channels stay apart.
    EXPECT_THAT(desktop::GlTextureCache::LevelBelow({255, 0, 0, 255, 0, 0, 255, 0}, 2, 1),
                ElementsAre(128, 0, 128, 128));
}

// The pictures a frame shows for the first time are painted once each, on workers and not on the drawing
// thread, with the pixels their painters give; one listed twice, or no picture at all, changes nothing.
TEST(GlTextureCacheTest, PaintsNewPicturesAheadOnWorkersOnceEach) {
    std::atomic<int> runs = 0;
    std::mutex guard;
    std::set<std::thread::id> painters;
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int i = 0; i < 5; ++i)
        pictures.push_back(std::make_shared<engine::Texture>("picture", 2, 1, [&, i](const engine::Texture::Pen& pen) {
            ++runs;
            const std::lock_guard lock(guard);
            painters.insert(std::this_thread::get_id());
            pen.SetPixel(1, 0, {float(i * 50) / 255.0f, 0.0f, 0.0f, 1.0f});
        }));
    std::vector<const engine::Texture*> wanted{nullptr};
    for (const auto& picture : pictures) wanted.push_back(picture.get());
    wanted.push_back(pictures[0].get());

    const desktop::GlTextureCache cache;
    cache.PaintAhead(wanted);
    EXPECT_EQ(runs, 5);
    EXPECT_FALSE(painters.contains(std::this_thread::get_id()));
    for (int i = 0; i < 5; ++i)
        EXPECT_THAT(pictures[std::size_t(i)]->Pixels(), ElementsAre(0, 0, 0, 0, std::uint8_t(i * 50), 0, 0, 255));
    cache.PaintAhead(wanted);
    EXPECT_EQ(runs, 5);
}

// The scene's pictures can be painted by the thread that built it, before any cache exists: each once, with a
// picture painted already or listed twice left as it is, and a second call painting nothing.
TEST(GlTextureCacheTest, PaintsPicturesFromAnyThreadOnceEach) {
    std::atomic<int> runs = 0;
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int i = 0; i < 4; ++i)
        pictures.push_back(std::make_shared<engine::Texture>("picture", 1, 1, [&runs, i](const engine::Texture::Pen& pen) {
            ++runs;
            pen.SetPixel(0, 0, {0.0f, float(i * 60) / 255.0f, 0.0f, 1.0f});
        }));
    (void)pictures[0]->Pixels();
    const std::vector<const engine::Texture*> wanted{pictures[0].get(), pictures[1].get(), nullptr, pictures[2].get(),
                                                     pictures[1].get(), pictures[3].get()};

    std::thread([&wanted] { desktop::GlTextureCache::Paint(wanted); }).join();
    EXPECT_EQ(runs, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(pictures[std::size_t(i)]->Painted());
        EXPECT_THAT(pictures[std::size_t(i)]->Pixels(), ElementsAre(0, std::uint8_t(i * 60), 0, 255));
    }
    desktop::GlTextureCache::Paint(wanted);
    EXPECT_EQ(runs, 4);
}

}  // namespace
