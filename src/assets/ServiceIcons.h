#pragma once

#include <memory>

namespace engine {
class Texture;
}

namespace assets {

// The pictures of the leaderboard and achievement screens, drawn in code: white, anti-aliased, on a
// transparent ground, `size` pixels square, to be tinted by their images.
class ServiceIcons {
public:
    ServiceIcons() = delete;

    // A cross: the close button.
    static std::shared_ptr<const engine::Texture> Close(int size);
    // A closed padlock: an achievement still locked.
    static std::shared_ptr<const engine::Texture> Lock(int size);
    // A tick: an unlocked achievement.
    static std::shared_ptr<const engine::Texture> Tick(int size);
    // A cup on a stand: the leaderboard's and the achievements' title mark.
    static std::shared_ptr<const engine::Texture> Trophy(int size);
};

}  // namespace assets
