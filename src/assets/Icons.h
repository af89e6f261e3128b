#pragma once

#include <memory>

namespace engine {
class Texture;
}

namespace assets {

// Pictures drawn in code for the interface: white, anti-aliased, on a transparent ground, `size` pixels square,
// bold enough to read on a coloured button and kept clear of its rim.
class Icons {
public:
    Icons() = delete;

    // A white circular arrow, anti-aliased, on a transparent ground; it turns clockwise or the other way.
    static std::shared_ptr<const engine::Texture> TurnArrow(int size, bool clockwise);
    // A triangle pointing right, set a little right of centre so that it looks centred.
    static std::shared_ptr<const engine::Texture> Play(int size);
    // Two upright bars.
    static std::shared_ptr<const engine::Texture> Pause(int size);
    // A house with a door.
    static std::shared_ptr<const engine::Texture> Home(int size);
    // A podium of three steps with a star over the highest.
    static std::shared_ptr<const engine::Texture> Leaderboard(int size);
    // A medal with a star, hanging from a ribbon.
    static std::shared_ptr<const engine::Texture> Achievements(int size);
    // A cross.
    static std::shared_ptr<const engine::Texture> Close(int size);
    // An arrow going round anticlockwise, back to where it started.
    static std::shared_ptr<const engine::Texture> Retry(int size);
    // A five-pointed star, solid or as an outline.
    static std::shared_ptr<const engine::Texture> Star(int size, bool filled);
    // A screen with a play sign on it, for offers paid for by watching a video.
    static std::shared_ptr<const engine::Texture> Advert(int size);
};

}  // namespace assets
