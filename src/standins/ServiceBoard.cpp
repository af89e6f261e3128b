/*
 * Fills the leaderboard or the achievements from the game service at the moment Present is called,
 * then shows that screen and hides the other. Nothing refreshes a screen while it stays open.
 * Without a service the filling is skipped, but the screen still opens with whatever its rows
 * held. The back key goes through Update, which closes the screen and notes the frame for Showing.
 */
#include "standins/ServiceBoard.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/LocalGameService.h"
#include "screens/ScoreCounter.h"
#include "services/PlayServiceController.h"
#include "state/GameState.h"

#include <fmt/format.h>

#include <string>

namespace standins {

using services::PlayServiceController;

void ServiceBoard::Present(Screen screen) {
    const bool leaderboard = screen == Screen::Leaderboard;
    if (leaderboard)
        FillLeaderboard();
    else
        FillAchievements();
    if (leaderboardScreen) leaderboardScreen->SetActive(leaderboard);
    if (achievementsScreen) achievementsScreen->SetActive(!leaderboard);
}

bool ServiceBoard::Showing() const {
    // The stamp counts only when it is not 0, its value before the back key has closed anything,
    // so a frame numbered 0 does not pass for a closing.
    return (leaderboardScreen && leaderboardScreen->ActiveSelf()) ||
           (achievementsScreen && achievementsScreen->ActiveSelf()) ||
           (closedByKeyInFrame != 0 && closedByKeyInFrame == engine::Time::FrameCount());
}

void ServiceBoard::Close() {
    if (leaderboardScreen) leaderboardScreen->SetActive(false);
    if (achievementsScreen) achievementsScreen->SetActive(false);
}

void ServiceBoard::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape) || !Showing()) return;
    Close();
    closedByKeyInFrame = engine::Time::FrameCount();
}

void ServiceBoard::FillLeaderboard() {
    if (!service) return;
    // A score of 0 is no score: the service is told the best score even before a game was played.
    std::vector<platform::LocalGameService::DayBest> best;
    // Zero scores are dropped after the query, so the list can be shorter than the rows.
    for (const auto& entry : service->TopScores(PlayServiceController::LeaderboardId(), int(scoreRows.size())))
        if (entry.score > 0) best.push_back(entry);
    for (std::size_t i = 0; i < scoreRows.size(); ++i) {
        const ScoreRow& row = scoreRows[i];
        if (!row.row) continue;
        // Rows past the last score are hidden, since they may still show an earlier opening: with
        // 3 scores, rows 0 to 2 show ranks 1 to 3 and the other seven go.
        row.row->SetActive(i < best.size());
        if (i >= best.size()) continue;
        row.rank->SetString(std::to_string(i + 1));
        row.score->SetString(screens::ScoreCounter::Written(best[i].score));
        row.date->SetString(best[i].date);
    }
    if (emptyNote) emptyNote->GetGameObject().SetActive(best.empty());
    if (playerLine)
        playerLine->SetString(service->IsSignedIn() ? "Your best score of each day" : "The best score of each day here");
}

void ServiceBoard::FillAchievements() {
    if (!service) return;
    const int cleared = state::GameState::AccumulatedSide();
    for (std::size_t i = 0; i < achievementRows.size(); ++i) {
        const AchievementRow& row = achievementRows[i];
        // Rows and milestones pair up by index, so the scene must list its rows in the order of
        // kMilestones, which has an entry for each of the ten.
        const int faces = PlayServiceController::kMilestones[i].faces;
        const auto known = service->FindAchievement(PlayServiceController::AchievementId(faces));
        // The service's record decides, not the count of faces; a record without a day still
        // counts as locked.
        const bool unlocked = known && !known->unlockedOn.empty();
        if (row.badge) row.badge->SetColor(unlocked ? unlockedColor : lockedColor);
        if (row.icon) row.icon->SetSprite(unlocked ? tickIcon : lockIcon);
        // With 42 faces cleared, the locked milestone of 100 shows its progress as 42 out of 100.
        // With 120 cleared and no unlock recorded it says only "Locked", as progress beyond the
        // goal would make no sense.
        if (row.status)
            row.status->SetString(unlocked          ? "Unlocked " + known->unlockedOn
                                  : cleared < faces ? fmt::format("Locked  {} / {}", screens::ScoreCounter::Written(cleared),
                                                                  screens::ScoreCounter::Written(faces))
                                                    : std::string("Locked"));
    }
}

}  // namespace standins
