/*
 * Opens the leaderboard and achievements screens from the home screen and checks what they list,
 * what they report to the services and how they close. Each test sets up a score or a count of
 * cleared faces if it needs one, clicks a button, and runs a frame before looking, because a
 * screen opens or closes with the next frame. Results are read both from the texts and rectangles
 * on screen and from the state as JSON, so the display and the services behind it are checked
 * against each other.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "play/GameController.h"
#include "screens/ScoreCounter.h"
#include "services/PlayServiceController.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

namespace {

// The whole game scene on the home screen of a first run, on a 540 x 960 screen.
class ServiceScreensTest : public ::testing::Test {
protected:
    play_testing::PlayScene play{540, 960, play_testing::PlayScene::Start::FirstRun};

    void Run(const std::string& line) { play.Run(line); }
    bool Visible(const char* name) { return play.Locate(name)["visible"].get<bool>(); }
    // Finds the row by name in the whole scene and then the child within that row, since the rows
    // use the same child names. The row and the child must exist; a child without a text component
    // gives "(no text)", which reads clearly in a failed check.
    std::string TextOf(const std::string& row, const char* child) {
        engine::Scene& scene = play.Engine().GetScene();
        auto* text = scene.Find(row)->GetTransform().Find(child)->GetGameObject().GetComponent<engine::Text>();
        return text ? text->String() : "(no text)";
    }
};

TEST_F(ServiceScreensTest, LeaderboardShowsTheReportedBestAndClosesWithTheBackKey) {
    Run("dev set Score 42");
    EXPECT_FALSE(Visible("leaderboardScreen"));
    Run("click leaderboardButton");
    Run("frames 1");
    EXPECT_TRUE(Visible("leaderboardScreen"));
    // The rectangle covers the full 540 x 960 window, not only the card.
    EXPECT_EQ(play.Locate("leaderboardScreen")["rect"], (nlohmann::json{0, 0, 540, 960}))
        << "the dimmed backdrop takes every press meant for the game below";
    EXPECT_FALSE(Visible("leaderboardRows[1]")) << "one day, one row";
    EXPECT_EQ(TextOf("leaderboardRows[0]", "score"), "42");
    auto state = play.State();
    EXPECT_EQ(state["services"]["signedIn"], true);
    EXPECT_EQ(state["services"]["reportedBest"], 42);
    EXPECT_EQ(state["services"]["screenOpen"], true);
    const nlohmann::json events = state["analytics"];
    // Guards the indexing below: sizes are unsigned, so with fewer than two events size() - 2
    // would wrap round to a huge index.
    ASSERT_GE(events.size(), 2u);
    // The newest events are at the end; the engine's comes just before the app's.
    EXPECT_EQ(events[events.size() - 2]["sink"], "engine");
    EXPECT_EQ(events[events.size() - 1]["sink"], "app");
    EXPECT_EQ(events[events.size() - 1]["name"], "EventGRankingBtn");

    Run("key escape");
    // Read before another frame runs, so the screen still counts as open although the key has been
    // pressed.
    EXPECT_EQ(play.State()["services"]["screenOpen"], true) << "the closing key press goes no further this frame";
    Run("frames 1");
    EXPECT_FALSE(Visible("leaderboardScreen"));
    EXPECT_EQ(play.State()["services"]["screenOpen"], false);
    EXPECT_EQ(play.State()["screens"]["popups"], nlohmann::json::array()) << "the key did not also ask to quit";
}

TEST_F(ServiceScreensTest, AchievementsShowEachMilestoneLockedOrUnlockedAndCloseWithTheCross) {
    Run("dev set AccumulatedSide 120");
    // Has the controller take in the new total before the screen opens. With 120 faces the
    // milestones 10 and 100 are reached and 300 is not.
    play.Controller().gpgsController->GetDeletedSide();
    Run("click achievementsButton");
    Run("frames 1");
    EXPECT_TRUE(Visible("achievementsScreen"));
    // Only the beginning is compared; the rest of the status is printed if the check fails.
    EXPECT_TRUE(TextOf("achievementsRows[0]", "status").starts_with("Unlocked 2"))
        << TextOf("achievementsRows[0]", "status");
    EXPECT_TRUE(TextOf("achievementsRows[1]", "status").starts_with("Unlocked"));
    EXPECT_EQ(TextOf("achievementsRows[2]", "status"), "Locked  120 / 300");
    // Large numbers read in groups of three, as the score counters write them.
    const std::string& comma = screens::ScoreCounter::LocaleSeparator();
    EXPECT_EQ(TextOf("achievementsRows[0]", "title"), "10 faces");
    EXPECT_EQ(TextOf("achievementsRows[9]", "title"), "100" + comma + "000 faces");
    // A locked row shows progress against its own milestone, with the grouping applied to 3000 but
    // not to 120.
    EXPECT_EQ(TextOf("achievementsRows[5]", "status"), "Locked  120 / 3" + comma + "000");
    // Exactly the two reached milestones, in rising order and without repeats.
    EXPECT_EQ(play.State()["services"]["unlocked"], (nlohmann::json{10, 100}));
    Run("click achievementsScreenClose");
    Run("frames 1");
    EXPECT_FALSE(Visible("achievementsScreen"));
}

}  // namespace

namespace {

// Before any game the leaderboard lists nothing (the best score reported on opening it is 0, no score), and the
// two screens differ in their marks, not in their footers; neither card reaches down to the row of round buttons.
TEST_F(ServiceScreensTest, AFreshLeaderboardIsEmptyAndBothScreensMatchAndClearTheRoundButtons) {
    Run("click leaderboardButton");
    Run("frames 1");
    ASSERT_TRUE(Visible("leaderboardScreen"));
    EXPECT_FALSE(Visible("leaderboardRows[0]")) << "no score-0 row";
    EXPECT_TRUE(Visible("leaderboardEmpty"));
    // Gives null when the object or its image is missing. If both marks were missing they would
    // compare equal and fail the check below.
    auto sprite = [this](const char* name) -> std::shared_ptr<const engine::Texture> {
        const engine::GameObject* object = play.Engine().GetScene().Find(name);
        const auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image ? image->Sprite() : nullptr;
    };
    auto text = [this](const char* name) -> std::string {
        const engine::GameObject* object = play.Engine().GetScene().Find(name);
        const auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
        return label ? label->String() : "(no text)";
    };
    EXPECT_NE(sprite("leaderboardScreenMark"), sprite("achievementsScreenMark"));
    EXPECT_EQ(text("leaderboardFooter"), text("achievementsFooter"));
    const nlohmann::json card = play.Locate("leaderboardScreenCard");
    const nlohmann::json button = play.Locate("achievementsButton");
    // Rectangles are x, y, width, height with y growing upwards, so the card's lower edge is
    // compared with the button's y plus its height.
    EXPECT_GT(card["rect"][1].get<float>(), button["rect"][1].get<float>() + button["rect"][3].get<float>())
        << "the card ends above the round buttons";
    // npos means that the word does not occur anywhere in the player's line.
    EXPECT_EQ(text("leaderboardPlayer").find("root"), std::string::npos);
}

}  // namespace
