/*
 * Draws the icons and judges them by their pixels. The button pictures come from one shared table,
 * which feeds a test of their clear margin and coverage and a test that no two are alike. The
 * settings and turn pictures are held to stored checksums instead, so a change of a single byte in
 * them shows up as a failure.
 */
#include "assets/Icons.h"
#include "assets/SettingIcons.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Picture = std::shared_ptr<const engine::Texture>;

struct PictureCase {
    std::string name;
    // Holds plain drawing functions as well as the lambdas that fix the second argument of Star,
    // so every entry can be drawn from a size alone.
    std::function<Picture(int)> draw;
};

const std::vector<PictureCase>& ButtonPictures() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and both tests see the same order.
    static const std::vector<PictureCase> cases = {
        {"play", assets::Icons::Play},
        {"pause", assets::Icons::Pause},
        {"home", assets::Icons::Home},
        {"leaderboard", assets::Icons::Leaderboard},
        {"achievements", assets::Icons::Achievements},
        {"close", assets::Icons::Close},
        {"retry", assets::Icons::Retry},
        {"star filled", [](int size) { return assets::Icons::Star(size, true); }},
        {"star outline", [](int size) { return assets::Icons::Star(size, false); }},
        {"advert", assets::Icons::Advert},
    };
    return cases;
}

std::uint8_t Alpha(const engine::Texture& texture, int x, int y) {
    // Pixels lie row by row with four bytes each, alpha last. In a texture 64 wide, (2, 1) is at
    // (64 + 2) * 4 + 3 = 267. The caller must keep x and y inside the picture, as nothing is
    // checked here.
    return texture.Pixels()[(std::size_t(y) * std::size_t(texture.Width()) + std::size_t(x)) * 4 + 3];
}

std::uint64_t Checksum(const engine::Texture& texture) {
    std::uint64_t hash = 1469598103934665603ull;
    // Each byte is mixed in before the multiplication, so the order of the bytes counts as well as
    // their values. The product wraps modulo 2^64, which is well defined for unsigned numbers. The
    // expected checksums below hold only for these two constants.
    for (std::uint8_t byte : texture.Pixels()) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

TEST(IconsTest, ButtonPicturesSitInsideAClearRimAndCoverEnoughOfIt) {
    // An even and an odd size, so that centring and rounding are both tried. The rim is rounded
    // down: 7 pixels at 64 and 11 at 97.
    for (int size : {64, 97}) {
        for (const PictureCase& picture : ButtonPictures()) {
            SCOPED_TRACE(picture.name + " at " + std::to_string(size));
            const Picture texture = picture.draw(size);
            ASSERT_EQ(texture->Width(), size);
            ASSERT_EQ(texture->Height(), size);
            // A button's rim stays clear so that the picture never touches its edge.
            const int rim = size * 12 / 100;
            float painted = 0.0f;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const bool inRim = x < rim || y < rim || x >= size - rim || y >= size - rim;
                    if (inRim) {
                        // An assertion, so the first painted rim pixel ends the test and does not
                        // bring a message for every other one.
                        ASSERT_EQ(Alpha(*texture, x, y), 0) << "at " << x << ", " << y;
                    }
                    // Half-transparent edge pixels count in part: an alpha of 51 adds 0.2.
                    painted += float(Alpha(*texture, x, y)) / 255.0f;
                }
            }
            // At size 64 the picture must add up to more than 409.6 fully painted pixels out of
            // 4096, which an empty or nearly empty picture cannot reach.
            EXPECT_GT(painted / float(size * size), 0.1f);
        }
    }
}

TEST(IconsTest, ButtonPicturesDifferFromEachOther) {
    const std::vector<PictureCase>& cases = ButtonPictures();
    std::vector<Picture> pictures;
    pictures.reserve(cases.size());
    for (const PictureCase& picture : cases) pictures.push_back(picture.draw(64));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Starting at i + 1 compares each pair once and no picture with itself: 45 pairs for the
        // ten pictures.
        for (std::size_t j = i + 1; j < cases.size(); ++j) {
            EXPECT_NE(pictures[i]->Pixels(), pictures[j]->Pixels()) << cases[i].name << " and " << cases[j].name;
        }
    }
    // The turn arrow is not in the table, so its likeness to the retry picture is checked apart.
    EXPECT_NE(assets::Icons::Retry(64)->Pixels(), assets::Icons::TurnArrow(64, false)->Pixels());
}

// The settings and rotation pictures as they were first drawn, pixel for pixel, at the sizes the game uses.
TEST(IconsTest, SettingsAndTurnPicturesKeepTheirPixels) {
    struct Case {
        std::string name;
        Picture picture;
        std::uint64_t checksum;
    };
    // A checksum belongs to one picture at one size and in one state. After an intended change to
    // a drawing its number here has to be replaced, or the test keeps failing.
    const std::vector<Case> cases = {
        {"music on 64", assets::SettingIcons::Music(64, true), 0x62f24be17f91fe2full},
        {"music off 64", assets::SettingIcons::Music(64, false), 0xfd6f8ecd47d31554ull},
        {"sound on 96", assets::SettingIcons::Sound(96, true), 0x7a8e2caee243aca3ull},
        {"sound off 96", assets::SettingIcons::Sound(96, false), 0xf62b1440d6618ef8ull},
        {"vibration on 128", assets::SettingIcons::Vibration(128, true), 0xa85619b6b2efcdcbull},
        {"vibration off 128", assets::SettingIcons::Vibration(128, false), 0x37e92e440446b42bull},
        {"turn clockwise 128", assets::Icons::TurnArrow(128, true), 0xa560909391561c5cull},
        {"turn anticlockwise 128", assets::Icons::TurnArrow(128, false), 0x789f3d958a728404ull},
    };
    for (const Case& c : cases) EXPECT_EQ(Checksum(*c.picture), c.checksum) << c.name;
}

}  // namespace
