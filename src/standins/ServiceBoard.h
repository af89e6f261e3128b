#pragma once

#include "engine/Component.h"
#include "platform/GameServicePresenter.h"

#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>

namespace engine {
class GameObject;
class Image;
class Text;
class Texture;
}  // namespace engine
namespace platform {
class LocalGameService;
}

namespace standins {

// The desktop game service's own screens over the game: the leaderboard (the ten best days with their
// dates) and the achievements (the ten milestones, locked or unlocked with the day). Each fills in from the
// service when it opens; its close button or the back key closes it, and that key press goes no further.
class ServiceBoard : public engine::Component, public platform::GameServicePresenter {
public:
    // One line of the leaderboard.
    struct ScoreRow {
        engine::GameObject* row = nullptr;
        engine::Text* rank = nullptr;
        engine::Text* score = nullptr;
        engine::Text* date = nullptr;
    };
    // One line of the achievements.
    struct AchievementRow {
        engine::Image* badge = nullptr;
        engine::Image* icon = nullptr;
        engine::Text* status = nullptr;
    };

    // Scene references.
    platform::LocalGameService* service = nullptr;
    engine::GameObject* leaderboardScreen = nullptr;
    engine::GameObject* achievementsScreen = nullptr;
    engine::Text* playerLine = nullptr;
    engine::Text* emptyNote = nullptr;
    std::array<ScoreRow, 10> scoreRows{};
    std::array<AchievementRow, 10> achievementRows{};
    std::shared_ptr<const engine::Texture> lockIcon;
    std::shared_ptr<const engine::Texture> tickIcon;
    // The badge colours of an unlocked and of a locked achievement.
    glm::vec4 unlockedColor{1.0f};
    glm::vec4 lockedColor{1.0f};

    // Fills `screen` in from the service and shows it in place of the other one.
    void Present(Screen screen) override;
    bool Showing() const override;

    // Closes whichever screen is shown.
    void Close();

    // The back key closes an open screen.
    void Update() override;

private:
    void FillLeaderboard();
    void FillAchievements();

    // The frame in which the back key closed a screen: the rest of that frame still counts as showing, so
    // that no other part of the game acts on the same press.
    std::uint64_t closedByKeyInFrame = 0;
};

}  // namespace standins
