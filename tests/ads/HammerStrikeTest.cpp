/*
 * Plays the whole game through scripted input and checks when an armed hammer strikes, waits or is
 * put away. A hammer is normally earned by clicking its button and closing the advert on the fake
 * network; the network only queues the reward, so frames must run for the pump to hand it over.
 * Tests then tap screen points and read the outcome from the board's colours, the hammer's flags,
 * the saved game state and the captured log. Taps speak in view cells and the board in face cells;
 * the two agree while face 2 is at the front at rest and otherwise need RotateIndex.
 */
#include "ads/AdsController.h"
#include "ads/FakeAdNetwork.h"
#include "ads/FakeAdPump.h"
#include "ads/HammerAdsButton.h"
#include "board/Block.h"
#include "board/RotateIndex.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "rotation/CubeRules.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using play_testing::PlayScene;
using play_testing::ViewCell;
using state::GameState;

// The whole game at 9:16 in a normal game, its adverts on a fake network, and a way to arm a hammer by watching
// its advert to the end.
class HammerStrikeTest : public ::testing::Test {
protected:
    // The network has to be set before LoadAdverts, which loads through it. Loads complete at once
    // on the fake network, but their events still wait in its queue for the pump, so a frame runs
    // before a test clicks anything.
    void SetUp() override {
        engine::Scene& scene = play.Engine().GetScene();
        ads = scene.FindObjectOfType<ads::AdsController>();
        hammer = scene.FindObjectOfType<ads::HammerAdsButton>();
        ASSERT_TRUE(ads && hammer);
        scene.CreateObject("fakeAdPump").AddComponent<ads_testing::FakeAdPump>().network = &network;
        ads->network = &network;
        ads->LoadAdverts();
        play.Run("dev rest");
        play.Frames(1);
        engine::Log::StartCapture();
    }
    void TearDown() override { engine::Log::StopCapture(); }

    // Presses the named button and watches the advert it opens to the end.
    void Watch(const std::string& button) {
        // Close(true) queues the reward and the closing without calling a handler. The first frame
        // lets the pump deliver them, and the second gives components that updated before the pump
        // a turn to act on the grant.
        play.Run("click " + button);
        ASSERT_NE(network.OnScreen(), nullptr) << button << " opens an advert";
        network.Close(true);
        play.Frames(2);
    }
    // A fatal assertion leaves only the function it stands in, so both this helper and its callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well. It must not be called
    // with the hammer already armed, since the same click would then put it away.
    void Arm() {
        ASSERT_NO_FATAL_FAILURE(Watch("hammerButton"));
        ASSERT_TRUE(hammer->canUse);
    }
    // Points are screen pixels with y counted upwards: on this 1920-pixel-high screen, y = 1900 is
    // near the top.
    void Tap(glm::vec2 point) { play.Run("tap " + std::to_string(point.x) + " " + std::to_string(point.y)); }
    // The screen centre of a named object of the interface, whose world space is screen pixels.
    glm::vec2 Centre(const std::string& name) {
        const engine::GameObject* object = play.Engine().GetScene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        if (!object) return glm::vec2(0.0f);
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const auto corners = static_cast<const engine::RectTransform&>(object->GetTransform()).GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
    }
    // Recognises a strike by its log line rather than by the board, so it still answers after a
    // press that empties the board, such as home.
    static bool Struck() {
        const auto& lines = engine::Log::Captured();
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.find("RemoveCell") != std::string::npos; });
    }
    bool Shown(const char* name) { return play.Engine().GetScene().Find(name)->ActiveInHierarchy(); }

    PlayScene play{1080, 1920};
    ads_testing::FakeAdNetwork network;
    // Both belong to the scene inside play; SetUp looks them up, and the fixture never deletes
    // them.
    ads::AdsController* ads = nullptr;
    ads::HammerAdsButton* hammer = nullptr;
};

// Fills the front face's cell under the named button (which must lie over the face) and returns its view cell.
ViewCell FillUnder(PlayScene& play, glm::vec2 point) {
    // The view cell goes straight into the fill of face 2, which is right only while that face is
    // at the front at rest. The range check is an EXPECT because GoogleTest's fatal assertions
    // cannot be used in a function that returns a value.
    const ViewCell cell = play.CellUnder(point);
    EXPECT_TRUE(cell.first >= 0 && cell.first < 4 && cell.second >= 0 && cell.second < 4)
        << "the button lies over the front face";
    play.Run("dev fill 2 " + std::to_string(cell.first) + " " + std::to_string(cell.second) + " 3");
    return cell;
}

TEST_F(HammerStrikeTest, APopupButtonOverAFilledCellDoesOnlyWhatTheButtonDoes) {
    struct Case {
        const char* button;
        // After the press the cell under the button is still there to look at (home empties the board).
        bool boardKept;
    };
    for (const Case& c : {Case{"resumeButton", true}, Case{"homeButton2", false}}) {
        SCOPED_TRACE(c.button);
        // The first round should leave the hammer unspent, so the second normally goes on with it.
        if (!hammer->canUse) {
            ASSERT_NO_FATAL_FAILURE(Arm());
        }
        play.Run("click pauseButton");
        ASSERT_TRUE(Shown("homePopUp"));
        const glm::vec2 at = Centre(c.button);
        const ViewCell cell = FillUnder(play, at);
        engine::Log::StartCapture();
        Tap(at);
        play.Frames(2);
        EXPECT_FALSE(Struck());
        EXPECT_TRUE(hammer->canUse) << "the hammer is not spent";
        if (c.boardKept) {
            EXPECT_NE(play.Board().Cells().ColorAt(2, cell.first, cell.second), 0);
        }
    }
}

TEST_F(HammerStrikeTest, AContinuePressedOverAFilledCellLeavesTheHammerAndItStillStrikesAfter) {
    ASSERT_NO_FATAL_FAILURE(Arm());
    play.PlayLastFigure({0, 0});
    ASSERT_TRUE(Shown("gameOverPopup"));
    // At 9:16 the continue button lies over the front face; retry and home lie under its bottom row.
    const ViewCell under = play.CellUnder(Centre("ContinueButton"));
    // These two checks keep the test meaningful: if the button lay off the face or over a free
    // cell, the tap could not have struck anything and the hammer would survive for the wrong
    // reason.
    ASSERT_TRUE(under.first >= 0 && under.first < 4 && under.second >= 0 && under.second < 4);
    ASSERT_NE(play.Board().Cells().ColorAt(2, under.first, under.second), 0) << "over a filled cell";
    const glm::vec2 at = Centre("ContinueButton");
    engine::Log::StartCapture();
    Tap(at);
    ASSERT_NE(network.OnScreen(), nullptr);
    EXPECT_FALSE(Struck()) << "the continue press opens the advert only";
    EXPECT_TRUE(hammer->canUse);
    network.Close(true);
    play.Frames(2);
    ASSERT_FALSE(GameState::EndGame());
    EXPECT_TRUE(hammer->canUse) << "the continued game still has the hammer";
    // Filling the target here makes the last strike independent of what the continue left on the
    // board.
    play.Run("dev fill 2 1 2 4");
    Tap(play.CellCentre({1, 2}));
    EXPECT_TRUE(Struck());
    EXPECT_EQ(play.Board().Cells().ColorAt(2, 1, 2), 0);
    EXPECT_FALSE(hammer->canUse);
}

TEST_F(HammerStrikeTest, ATapOffTheFaceKeepsTheHammerArmed) {
    // The filled cell is a direct neighbour of the first tap's cell (-1, 0), so a press clamped to
    // the range 0 to 3 would land on it and spend the hammer.
    play.Run("dev fill 2 0 0 3");
    ASSERT_NO_FATAL_FAILURE(Arm());
    // Beside the face on the field over the cube, above it, and far off at the screen's top.
    for (ViewCell cell : {ViewCell{-1, 0}, ViewCell{0, 4}, ViewCell{4, 2}}) Tap(play.CellCentre(cell));
    Tap({540.0f, 1900.0f});
    EXPECT_TRUE(hammer->canUse);
    EXPECT_FALSE(Struck());
    EXPECT_NE(play.Board().Cells().ColorAt(2, 0, 0), 0);
}

TEST_F(HammerStrikeTest, WithTheFaceTurnedTheStrikeErasesTheCellUnderThePress) {
    // Quarter turns are the telling ones: at 0 or 180 degrees, rotating the wrong way round gives
    // the same cell, while at 90 and 270 it gives a different one.
    for (int angle : {90, 270}) {
        SCOPED_TRACE(angle);
        // An orientation with this in-plane angle, reached by turns from the rest order.
        using rotation::CubeRules;
        std::vector<CubeRules::SideOrder> reached{{0, 1, 2, 3, 4, 5}};
        auto angleOf = [](const CubeRules::SideOrder& o) { return CubeRules::Find(o[2], o[1])->angle; };
        // Searches breadth first: each order reached is turned right and up, and the results join
        // the end of the list. The angle is tested again before each push so that the order found
        // stays last; if Right already gives 90 degrees, Up must not be appended after it, because
        // the result is read from back().
        for (std::size_t k = 0; k < reached.size() && angleOf(reached.back()) != angle; ++k)
            for (auto turn : {CubeRules::Turn::Right, CubeRules::Turn::Up})
                if (angleOf(reached.back()) != angle) reached.push_back(CubeRules::Apply(turn, reached[k]));
        const CubeRules::SideOrder order = reached.back();
        ASSERT_EQ(angleOf(order), angle);
        // The game state and the cube are given the same order, so that the face filled below is
        // the one in front.
        GameState::SetSideNumber(order);
        play.Controller().cube->ChangeCube(1, order, 0.0f, true);
        play.Run("dev init");
        const int front = order[2];
        // RotateIndex with the cube's angle leads from a view cell to the board cell shown there.
        // The second cell is the first with its view coordinates swapped, and is filled too, so
        // that a strike mixing up the two coordinates would show.
        const glm::ivec2 aimed = board::RotateIndex({0, 1}, angle);
        const glm::ivec2 other = board::RotateIndex({1, 0}, angle);
        for (glm::ivec2 cell : {aimed, other})
            play.Run("dev fill " + std::to_string(front) + " " + std::to_string(cell.x) + " " + std::to_string(cell.y) +
                     " 5");
        // The first round's grant raised the hammer count and started a cooldown; both are cleared
        // so that the button can open an advert again in the second round.
        GameState::SetAcquiredHammer(0);
        GameState::SetAcquiredHammerTime(0);
        play.Frames(1);
        ASSERT_NO_FATAL_FAILURE(Arm());
        Tap(play.CellCentre({0, 1}));
        EXPECT_EQ(play.Board().Cells().ColorAt(front, aimed.x, aimed.y), 0);
        EXPECT_NE(play.Board().Cells().ColorAt(front, other.x, other.y), 0);
        EXPECT_FALSE(hammer->canUse);
        play.Frames(1);
    }
}

TEST_F(HammerStrikeTest, ARefreshWhoseFiguresFitNowhereEndsTheGame) {
    // Colours run from 1 to 6 because 0 means a free cell. Filling the faces directly does not end
    // the game by itself; the refresh has to bring that about.
    for (int face = 0; face < 6; ++face) play.FillFace(face, 1 + face);
    ASSERT_FALSE(GameState::EndGame());
    ASSERT_NO_FATAL_FAILURE(Watch("refreshButton"));
    EXPECT_TRUE(GameState::EndGame());
    // The game-over state is already set after Watch's two frames, but the popup is given its
    // delay before it is looked for.
    play.Run("wait 3.1");
    EXPECT_TRUE(Shown("gameOverPopup"));
}

TEST_F(HammerStrikeTest, AnArmedHammerInANewGameWaitsOnAnEmptyBoardWhileTheCubeTurns) {
    play.Run("dev fill 2 3 0 5");
    ASSERT_NO_FATAL_FAILURE(Arm());
    EXPECT_FALSE(play.State()["cube"]["onDrag"]) << "a filled front cell to strike: no turning";
    EXPECT_TRUE(Shown("hammerLine"));
    play.Controller().ResetGame();
    play.Frames(2);
    ASSERT_TRUE(hammer->canUse) << "the armed hammer goes on into the new game";
    for (auto* marker : play.Board().RemoveEffect) EXPECT_FALSE(marker->ActiveSelf()) << "no ring on a free cell";
    EXPECT_TRUE(Shown("hammerLine"));
    const auto* line = play.Engine().GetScene().Find("hammerLine")->GetComponent<engine::Text>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->String(), "Tap a filled cell to break it");
    // Every way of turning works.
    for (const char* turn : {"swipe left", "key right", "click RightRotationButton"}) {
        SCOPED_TRACE(turn);
        // The side order is compared before and after, with a wait between so that an animated
        // turn can finish before the next one starts.
        const auto before = GameState::SideNumber();
        play.Run(turn);
        play.Run("wait 1.5");
        EXPECT_NE(GameState::SideNumber(), before);
        EXPECT_TRUE(hammer->canUse);
    }
    // A filled cell comes to the front: it shows its ring, turning rests and the hammer strikes it.
    const int front = GameState::SideNumber()[2];
    play.Run("dev fill " + std::to_string(front) + " 1 1 2");
    play.Frames(2);
    EXPECT_TRUE(play.Board().RemoveEffect[4 * 1 + 1]->ActiveSelf());
    EXPECT_FALSE(play.State()["cube"]["onDrag"]);
    // Goes from board cell to view cell, the reverse of the fill in the turned-face test, so it
    // rotates by the rest of the circle: 90 becomes 270, and the remainder turns 360 back into 0
    // for an unturned face. The marker above is looked up by board cell instead, 4 * 1 + 1 = 5.
    const glm::ivec2 view = board::RotateIndex({1, 1}, (360 - play.Controller().cube->angle) % 360);
    Tap(play.CellCentre({view.x, view.y}));
    EXPECT_EQ(play.Board().Cells().ColorAt(front, 1, 1), 0);
    play.Frames(2);
    EXPECT_TRUE(play.State()["cube"]["onDrag"]);
    EXPECT_FALSE(Shown("hammerLine"));
}

TEST_F(HammerStrikeTest, EscapeOrTheButtonPutsTheHammerAwayAndTheButtonTakesItOutWithoutAnAdvert) {
    play.Run("dev fill 2 2 2 6");
    ASSERT_NO_FATAL_FAILURE(Arm());
    EXPECT_TRUE(play.State()["hammer"]["interactable"]) << "the armed hammer's button puts it away, cooldown or not";
    // Each round ends with the hammer armed again, as the next way of putting it away needs; the
    // acquired count stays at 1 throughout.
    for (const char* putAway : {"key escape", "click hammerButton"}) {
        SCOPED_TRACE(putAway);
        play.Run(putAway);
        play.Frames(2);
        EXPECT_FALSE(hammer->canUse);
        EXPECT_TRUE(hammer->putAway);
        EXPECT_FALSE(Shown("homePopUp")) << "Escape put the hammer away and did not pause";
        EXPECT_FALSE(Shown("hammerLine"));
        EXPECT_TRUE(play.State()["cube"]["onDrag"]) << "turning is back";
        EXPECT_EQ(GameState::AcquiredHammer(), 1) << "nothing spent, nothing granted";
        EXPECT_NE(play.Board().Cells().ColorAt(2, 2, 2), 0);
        play.Run("click hammerButton");
        EXPECT_EQ(network.OnScreen(), nullptr) << "the hammer is taken out without an advert";
        play.Frames(2);
        EXPECT_TRUE(hammer->canUse);
        EXPECT_FALSE(hammer->putAway);
        EXPECT_FALSE(play.State()["cube"]["onDrag"]);
    }
    // The first Escape puts away the hammer the loop left armed, and only the second reaches the
    // pause.
    play.Run("key escape");
    play.Run("key escape");
    EXPECT_TRUE(Shown("homePopUp")) << "with the hammer away Escape pauses again";
}

TEST_F(HammerStrikeTest, TheTutorialGivesASecondFreeHammerOnceTheFirstIsUsedAndNoThird) {
    GameState::SetTutorial(6.0f);
    play.Frames(1);
    // The hammer must be spent within the round, because a click on the button while it is armed
    // would put it away instead of giving the next one. The count therefore follows the round: 1,
    // then 2.
    for (int given = 1; given <= 2; ++given) {
        SCOPED_TRACE(given);
        play.Run("click hammerButton");
        EXPECT_EQ(network.OnScreen(), nullptr);
        ASSERT_TRUE(hammer->canUse);
        EXPECT_EQ(GameState::AcquiredHammer(), given);
        play.Run("dev fill 2 1 1 3");
        Tap(play.CellCentre({1, 1}));
        EXPECT_EQ(play.Board().Cells().ColorAt(2, 1, 1), 0);
        play.Frames(1);
    }
    EXPECT_FALSE(play.State()["hammer"]["interactable"]) << "the game's two hammers are used";
    // The click is tried even though the button is disabled, to show that it neither arms a hammer
    // nor raises the count above 2.
    play.Run("click hammerButton");
    EXPECT_FALSE(hammer->canUse);
    EXPECT_EQ(GameState::AcquiredHammer(), 2);
}

}  // namespace
