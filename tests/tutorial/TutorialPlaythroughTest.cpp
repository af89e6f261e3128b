#include "board/RotateIndex.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "play/GameController.h"
#include "state/GameState.h"
#include "support/PlayScene.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>

namespace {

using play_testing::PlayScene;
using state::GameState;

// The middle of the bounding box of a slot's bricks on screen, or none for an empty slot.
std::optional<glm::vec2> Middle(const nlohmann::json& slot) {
    if (slot["bricks"].empty()) return std::nullopt;
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const auto& brick : slot["bricks"]) {
        const glm::vec2 centre(brick[0].get<float>(), brick[1].get<float>());
        low = glm::min(low, centre);
        high = glm::max(high, centre);
    }
    return (low + high) / 2.0f;
}

// Presses the slot at `from`, and brings the middle of the held figure, which rides above the pointer, to the
// screen point `to` before releasing it: what a player who watches the figure rather than the pointer does.
void Carry(PlayScene& play, const nlohmann::json& from, glm::vec2 to) {
    play.Run("press " + std::to_string(from[0].get<float>()) + " " + std::to_string(from[1].get<float>()));
    play.Frames(10);
    play.Run("move " + std::to_string(to.x) + " " + std::to_string(to.y));
    play.Frames(3);
    // The held figure is the one nearest the pointer.
    std::optional<glm::vec2> held;
    const nlohmann::json slots = play.State()["play"]["slots"];
    for (const auto& slot : slots)
        if (const auto middle = Middle(slot);
            middle && (!held || glm::distance(*middle, to) < glm::distance(*held, to)))
            held = middle;
    ASSERT_TRUE(held.has_value());
    const glm::vec2 aim = to - (*held - to);
    const std::string at = std::to_string(aim.x) + " " + std::to_string(aim.y);
    play.Run("move " + at);
    play.Frames(3);
    play.Run("release " + at);
}

// How long the home screen idles before the play button is pressed, the front face the tutorial then starts on, and
// the screen it is played on.
struct Start {
    int idleSeconds;
    int front;
    int width = 1080, height = 1920;
};

// A board cell: face, then the face's own coordinates.
using Cell = std::array<int, 3>;

// The whole tutorial of a first run, played from a fresh data folder by doing only what the tutorial shows: the
// drag the hand makes, a swipe the way the arrow points, a press of a rotation button when the line asks for one.
// The home screen's idle turns before the play button decide the front face it starts on.
class TutorialPlaythroughTest : public ::testing::TestWithParam<Start> {
protected:
    PlayScene play{GetParam().width, GetParam().height, PlayScene::Start::FirstRun};

    nlohmann::json Tutorial() { return play.State()["tutorial"]; }
    engine::GameObject& Hand() { return *play.Engine().GetScene().Find("tutorialFinger"); }
    engine::Transform& Ghost() { return play.Engine().GetScene().Find("figureTutorialCont")->GetTransform(); }
    // The board cells of the front face under the bricks of the hand's figure.
    std::set<Cell> GhostCells() {
        const int front = GameState::SideNumber()[2];
        const int angle = play.State()["cube"]["angle"].get<int>();
        std::set<Cell> cells;
        for (int i = 0; i < Ghost().ChildCount(); ++i) {
            const auto* brick = dynamic_cast<const engine::RectTransform*>(Ghost().GetChild(i));
            if (!brick || !brick->GetGameObject().ActiveSelf()) continue;
            const glm::ivec2 view = play.Controller().BrickPositionToCoords(brick->Position(), brick->Pivot());
            const glm::ivec2 cell = board::RotateIndex(view, angle);
            cells.insert({front, cell.x, cell.y});
        }
        return cells;
    }
    // The cells the hand shows: those under its figure as the visible drag ends, the last frame before the hand hides.
    std::set<Cell> ShownCells() {
        std::set<Cell> shown;
        bool visible = false;
        for (int frame = 0; frame < 200; ++frame) {
            const bool now = static_cast<engine::RectTransform&>(Hand().GetTransform()).Size().x > 0.0f;
            if (visible && !now) return shown;
            if (now) shown = GhostCells();
            visible = now;
            play.Frames(1);
        }
        ADD_FAILURE() << "the hand ends no drag";
        return {};
    }
    // The hand's drag made with the pointer: pressed where the hand starts, moved to where it ends and let go there;
    // the figure lands on the cells the hand's figure showed.
    void Drag() {
        const std::set<Cell> shown = ShownCells();
        ASSERT_FALSE(shown.empty());
        const nlohmann::json finger = Tutorial()["finger"];
        const std::string from =
            std::to_string(finger["from"][0].get<float>()) + " " + std::to_string(finger["from"][1].get<float>());
        const std::string to =
            std::to_string(finger["to"][0].get<float>()) + " " + std::to_string(finger["to"][1].get<float>());
        const float stage = GameState::Tutorial();
        const int score = GameState::Score();
        play.Run("press " + from);
        play.Frames(10);
        play.Run("move " + to);
        play.Frames(3);
        // The landing the drop itself will judge; the board cannot say it afterwards, as a clear may empty the face
        // and turn the cube at once.
        const nlohmann::json landing = play.State()["play"]["preview"];
        play.Run("release " + to);
        ASSERT_FALSE(landing.is_null()) << "at stage " << stage;
        std::set<Cell> cells;
        for (const auto& cell : landing["cells"])
            cells.insert({cell[0].get<int>(), cell[1].get<int>(), cell[2].get<int>()});
        EXPECT_TRUE(landing["accepted"].get<bool>()) << "at stage " << stage;
        EXPECT_EQ(cells, shown) << "at stage " << stage;
        EXPECT_GE(GameState::Score(), score + int(shown.size())) << "placed at stage " << stage;
    }
    // Where nothing points, the figure goes where it fits: the middle of the free cells of the front face.
    void PlaceInHoles() {
        const nlohmann::json state = play.State();
        const int front = GameState::SideNumber()[2];
        const int angle = state["cube"]["angle"].get<int>();
        glm::vec2 low(4.0f), high(-1.0f);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                const glm::ivec2 cell = board::RotateIndex({x, y}, angle);
                if (state["board"][std::size_t(front)][std::size_t(cell.x)][std::size_t(cell.y)].get<int>() == 0) {
                    low = glm::min(low, glm::vec2(x, y));
                    high = glm::max(high, glm::vec2(x, y));
                }
            }
        const glm::vec2 middle = play.FieldOrigin() + ((low + high) / 2.0f + 0.5f) * play.CellPitch();
        const glm::vec2 slot = play.SlotPoint(1);
        Carry(play, nlohmann::json::array({slot.x, slot.y}), middle);
    }
    // Does what the tutorial shows at this moment, if anything, and lets the game answer.
    void Follow() {
        const nlohmann::json tutorial = Tutorial();
        static const char* const swipes[] = {"up", "down", "left", "right"};
        if (!tutorial["finger"].is_null()) {
            Drag();
        } else if (!tutorial["arrow"].is_null()) {
            play.Run(std::string("swipe ") + swipes[tutorial["arrow"]["state"].get<int>()]);
        } else if (tutorial["text"] == "Touch the rotation button.") {
            play.Run("click LeftRotationButton");
        } else if (tutorial["stage"].get<float>() == 5.5f) {
            PlaceInHoles();
        }
        play.Run("wait 0.5");
    }
};

TEST_P(TutorialPlaythroughTest, FollowingThePointersEndsInANormalGameOnAnEmptyBoard) {
    play.Run("wait " + std::to_string(GetParam().idleSeconds) + ".5");
    play.Run("click playButton");
    play.Run("wait 2.6");
    ASSERT_FLOAT_EQ(GameState::Tutorial(), 0.0f);
    ASSERT_EQ(GameState::SideNumber()[2], GetParam().front);
    for (int step = 0; step < 80 && GameState::Tutorial() < GameState::tutorialFinish; ++step) Follow();
    ASSERT_FLOAT_EQ(GameState::Tutorial(), GameState::tutorialFinish);
    const nlohmann::json state = play.State();
    for (const auto& face : state["board"])
        for (const auto& column : face)
            for (const auto& cell : column) EXPECT_EQ(cell, 0);
    EXPECT_EQ(GameState::Score(), 0);
    EXPECT_TRUE(state["tutorial"]["text"].is_null());
    EXPECT_EQ(state["tutorial"]["hammers"], 0);
    EXPECT_FALSE(GameState::EndGame());
    EXPECT_TRUE(play.Engine().GetScene().Find("tutorialFinishText")->ActiveSelf()) << "the banner plays";
    int offered = 0;
    for (const auto& slot : state["play"]["slots"]) offered += slot["bricks"].empty() ? 0 : 1;
    EXPECT_EQ(offered, 3) << "normal play goes on with the figures the last clear offered";
}

TEST_P(TutorialPlaythroughTest, StageThreeCountsThePlayersSwipesNotTheClearingsTurn) {
    play.Run("click playButton");
    play.Run("wait 2.6");
    for (int step = 0; step < 80 && GameState::Tutorial() < 3.0f; ++step) Follow();
    ASSERT_FLOAT_EQ(GameState::Tutorial(), 3.0f);
    // The stage-2 clear turns the cube to the right face's pattern and back; the player has not swiped yet.
    play.Run("wait 2");
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 3.0f);
    EXPECT_EQ(Tutorial()["text"], "Swipe Left");
    play.Run("swipe left");
    play.Run("wait 0.5");
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 3.1f);
    EXPECT_EQ(Tutorial()["text"], "Swipe Left") << "one left swipe of two";
    play.Run("swipe left");
    play.Run("wait 0.5");
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 3.2f);
    EXPECT_EQ(Tutorial()["text"], "Swipe Right");
}

// The free hammer of the last stage, taken in the moment between the last tutorial clear and the tutorial's end:
// it shows its hammers, and once the tutorial is over it waits on the empty board while the cube turns.
TEST_P(TutorialPlaythroughTest, TheStageSixHammerIsFreeAndWaitsIntoTheGame) {
    play.Run("click playButton");
    play.Run("wait 2.6");
    for (int step = 0; step < 80 && GameState::Tutorial() < 6.0f; ++step) Follow();
    ASSERT_FLOAT_EQ(GameState::Tutorial(), 6.0f);
    play.Run("click hammerButton");
    EXPECT_EQ(GameState::AcquiredHammer(), 1);
    EXPECT_EQ(Tutorial()["text"], "Press the filled block.");
    EXPECT_EQ(Tutorial()["hammers"], 4);
    play.Run("wait 0.5");
    ASSERT_FLOAT_EQ(GameState::Tutorial(), GameState::tutorialFinish);
    EXPECT_EQ(Tutorial()["hammers"], 0);
    ASSERT_TRUE(play.State()["hammer"]["canUse"]);
    EXPECT_TRUE(play.Engine().GetScene().Find("hammerLine")->ActiveInHierarchy());
    const auto before = GameState::SideNumber();
    play.Run("swipe up");
    play.Run("wait 0.5");
    EXPECT_NE(GameState::SideNumber(), before) << "the board is empty: the hammer waits and the cube turns";
    play.Run("key escape");
    play.Frames(1);
    EXPECT_FALSE(play.State()["hammer"]["canUse"]);
    EXPECT_TRUE(play.State()["hammer"]["putAway"]);
}

TEST_P(TutorialPlaythroughTest, ASlotNotYetUsableIgnoresAPress) {
    play.Run("click playButton");
    play.Run("wait 2.6");
    const glm::vec2 last = play.SlotPoint(2);
    const nlohmann::json before = play.State()["play"]["slots"][2]["bricks"];
    play.Run("press " + std::to_string(last.x) + " " + std::to_string(last.y));
    play.Frames(10);
    play.Run("move " + std::to_string(last.x) + " " + std::to_string(last.y + 600.0f));
    play.Frames(3);
    EXPECT_EQ(play.State()["play"]["slots"][2]["bricks"], before) << "the third figure stays in its slot";
    play.Run("release " + std::to_string(last.x) + " " + std::to_string(last.y + 600.0f));
    EXPECT_FLOAT_EQ(GameState::Tutorial(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(StartingFrontsAndScreens, TutorialPlaythroughTest,
                         ::testing::Values(Start{0, 5}, Start{1, 1}, Start{2, 2}, Start{2, 2, 540, 960},
                                           Start{0, 5, 540, 1170}, Start{1, 1, 720, 960}),
                         [](const auto& param) {
                             return "front" + std::to_string(param.param.front) + "_" +
                                    std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

// Quitting in the middle of the tutorial: the next start of the app begins a normal game on an empty board.
TEST(TutorialQuitTest, QuittingMidwayGivesANormalGameAtTheNextStart) {
    const testing_support::TempFolder folder{"tutorial-quit"};
    {
        PlayScene first(1080, 1920, PlayScene::Start::FirstRun, folder.String());
        first.Run("click playButton");
        first.Run("wait 2.6");
        ASSERT_FLOAT_EQ(GameState::Tutorial(), 0.0f);
        const nlohmann::json finger = first.State()["tutorial"]["finger"];
        ASSERT_FALSE(finger.is_null());
        const std::string to =
            std::to_string(finger["to"][0].get<float>()) + " " + std::to_string(finger["to"][1].get<float>());
        first.Run("press " + std::to_string(finger["from"][0].get<float>()) + " " +
                  std::to_string(finger["from"][1].get<float>()));
        first.Frames(10);
        first.Run("move " + to);
        first.Run("release " + to);
        ASSERT_FLOAT_EQ(GameState::Tutorial(), 0.1f);
        ASSERT_FALSE(first.FilledFrontCells().empty());
    }
    PlayScene next(1080, 1920, PlayScene::Start::FirstRun, folder.String());
    next.Run("click playButton");
    next.Run("wait 2.6");
    EXPECT_FLOAT_EQ(GameState::Tutorial(), GameState::tutorialFinish);
    const nlohmann::json state = next.State();
    for (const auto& face : state["board"])
        for (const auto& column : face)
            for (const auto& cell : column) EXPECT_EQ(cell, 0);
    EXPECT_TRUE(state["tutorial"]["finger"].is_null());
    EXPECT_TRUE(state["tutorial"]["text"].is_null());
    for (const auto& slot : state["play"]["slots"]) EXPECT_TRUE(slot["isUse"].get<bool>());
}

}  // namespace
