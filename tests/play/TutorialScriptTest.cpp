/*
 * Puts the game scene at the tutorial's stages and checks what each set-up leaves behind: board,
 * allowed turns, text, pointer or arrow, and figures. One test compares with a table written out
 * here, another with the stage rows the program itself uses, so a changed row and a set-up that
 * departs from its row both show. The fixture writes the stage number, runs the script and lets a
 * frame pass, after which results are read from the state JSON. Some stages keep the board they
 * find, so the loops over stages clear it where that matters. The remaining tests cover the end of
 * the tutorial, the hammers and the closing banner.
 */
#include "board/Block.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "state/GameState.h"
#include "support/PlayScene.h"
#include "tutorial/TutorialHints.h"
#include "tutorial/TutorialStages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using play_testing::PlayScene;
using play_testing::ViewCell;
using state::GameState;

// Shared by stages 0 and 1, the two that show the finger pointer.
constexpr const char* kPlaceText = "Place the block in the cube.";

// The tutorial's stage set-ups run in the whole game scene at 1080 x 1920 with the cube at rest (face 2 at the
// front, face 3 at the right), put at a stage with `dev set Tutorial` and read through the script's state.
class TutorialScriptTest : public ::testing::Test {
protected:
    PlayScene play{1080, 1920};

    rotation::Cube& Cube() { return *play.Controller().cube; }
    tutorial::TutorialHints& Hints() { return *play.Controller().GetComponent<tutorial::TutorialHints>(); }
    // Takes a new snapshot on each call, so a test that compares several members of one moment
    // keeps the result in a variable.
    nlohmann::json Tutorial() { return play.State()["tutorial"]; }
    void SetUpStage(const std::string& stage) {
        // The number must be written before DoTutorial, which acts on the stored stage.
        play.Run("dev set Tutorial " + stage);
        play.Controller().DoTutorial();
        play.Frames(1);
    }
    // The complement of the filled cells in the 4 x 4 front face, so that expectations can name
    // the few holes. An empty face gives all 16 cells.
    std::set<ViewCell> FreeFrontCells() {
        const std::set<ViewCell> filled = play.FilledFrontCells();
        std::set<ViewCell> free;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (!filled.count({x, y})) free.insert({x, y});
        return free;
    }
};

TEST_F(TutorialScriptTest, EachStageSetsItsBoardTurnsTextPointerAndFigure) {
    struct Case {
        const char* stage;
        std::set<ViewCell> holes;
        // The swipes the cube still accepts after the set-up.
        bool left, right, up, down;
        const char* text;
        bool finger;
        int arrow;  // -1 for none
        // Shape index by slot, -1 for a slot left empty.
        std::vector<int> figures;
        int figureIndex;  // of the tutorial figure's shape, -1 for none shown
    };
    // The first row calls FreeFrontCells while the table is built, before any set-up has run, so
    // stage 0 is expected to leave the front face as free as in the fresh scene.
    const std::vector<Case> cases{
        {"0", FreeFrontCells(), false, false, false, false, kPlaceText, true, -1, {5, 5, 5}, 5},
        {"1", {{1, 2}, {2, 2}}, false, false, false, false, kPlaceText, true, -1, {-1, 1, -1}, 1},
        {"2", {{3, 1}, {3, 2}, {3, 3}}, true, false, false, false, "Swipe Left", false, 2, {-1, 8, -1}, -1},
        {"3", {{3, 0}, {3, 1}, {3, 2}, {3, 3}}, true, false, false, false, "Swipe Left", false, 2, {-1, 5, -1}, -1},
        {"4", {{1, 0}, {1, 1}, {2, 1}}, false, false, true, false, "Swipe Up", false, 0, {-1, 2, -1}, -1},
        {"5",
         {{0, 2}, {1, 2}, {1, 1}, {2, 1}},
         true,
         true,
         true,
         true,
         "Touch the rotation button.",
         false,
         -1,
         {-1, 7, -1},
         -1},
    };
    // One case for every stage with a set-up: all but the last, which ends the tutorial.
    ASSERT_EQ(cases.size() + 1, tutorial::TutorialStages::Stages().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Stages 1 to 3 build on the board the stage before left; start each from an empty front face.
        play.Board().Initialize();
        SetUpStage(c.stage);
        EXPECT_EQ(FreeFrontCells(), c.holes);
        EXPECT_EQ(Cube().dragLeft, c.left);
        EXPECT_EQ(Cube().dragRight, c.right);
        EXPECT_EQ(Cube().dragUp, c.up);
        EXPECT_EQ(Cube().dragDown, c.down);
        const nlohmann::json tutorial = Tutorial();
        EXPECT_EQ(tutorial["text"], c.text);
        EXPECT_EQ(!tutorial["finger"].is_null(), c.finger);
        // The arrow's state is read only where one is expected; elsewhere the member is null and
        // has no state to look up.
        if (c.arrow < 0)
            EXPECT_TRUE(tutorial["arrow"].is_null());
        else
            EXPECT_EQ(tutorial["arrow"]["state"], c.arrow);
        EXPECT_EQ(play.Controller().figures, c.figures);
        if (c.figureIndex >= 0) {
            EXPECT_EQ(play.Controller().tutorialFigureIndex, c.figureIndex);
        }
    }
    EXPECT_FALSE(Cube().onDrag) << "stage 5 takes turns from the rotation buttons only";
}

// Every row's set-up, applied on an empty board with the cube at rest, gives the board, turns, text, pointer and
// figures the row names, and each of its deals fills the slots and the tutorial figure as the deal says.
TEST_F(TutorialScriptTest, EveryStageSetUpGivesWhatItsRowSays) {
    const auto stages = tutorial::TutorialStages::Stages();
    // The last row has no set-up to check. Adding 1 to the index, not subtracting 1 from the size,
    // keeps the unsigned comparison right for an empty list too.
    for (std::size_t index = 0; index + 1 < stages.size(); ++index) {
        const play::TutorialStage& row = stages[index];
        SCOPED_TRACE(index);
        play.Board().Initialize();
        // Swipes on and the button hidden is the opposite of what a row with stopsSwipes or
        // showsRotationButtons asks for, so such a row cannot pass on what the row before it left
        // behind.
        Cube().onDrag = true;
        play.Controller().LeftRotationButton->SetActive(false);
        std::set<ViewCell> holes = FreeFrontCells();
        ASSERT_EQ(holes.size(), 16u) << "an empty board before the set-up";
        SetUpStage(std::to_string(index));
        // A row without holes of its own must leave the face empty, so the 16 free cells stay the
        // expectation.
        if (row.board && row.board->holes) {
            holes.clear();
            for (const glm::ivec2 hole : row.board->holes->cells) holes.insert({hole.x, hole.y});
        }
        EXPECT_EQ(FreeFrontCells(), holes);
        const nlohmann::json board = play.State()["board"];
        // Face 2 is at the front, so the pattern for its right side is looked for on face 3. The
        // pointer is null for a row without such a pattern, and the check is skipped.
        if (const board::TutorialPreset::Cells* right = row.board ? row.board->RightOf(2) : nullptr) {
            for (const glm::ivec2 cell : right->cells) {
                EXPECT_EQ(board[3][cell.x][cell.y], right->colorIndex);
            }
        }
        EXPECT_EQ(Cube().dragLeft, row.turns.left);
        EXPECT_EQ(Cube().dragRight, row.turns.right);
        EXPECT_EQ(Cube().dragUp, row.turns.up);
        EXPECT_EQ(Cube().dragDown, row.turns.down);
        EXPECT_EQ(Cube().onDrag, !row.stopsSwipes);
        EXPECT_EQ(play.Controller().LeftRotationButton->ActiveSelf(), row.showsRotationButtons);
        const nlohmann::json tutorial = Tutorial();
        EXPECT_EQ(tutorial["text"], row.text);
        // Shown exactly when the row has a drag, and then it must start at the x of the slot the
        // drag names, within a pixel.
        EXPECT_EQ(tutorial["finger"].is_null(), !row.drag);
        if (row.drag) {
            EXPECT_NEAR(tutorial["finger"]["from"][0].get<float>(), play.SlotPoint(row.drag->slot).x, 1.0f);
        }
        EXPECT_EQ(tutorial["arrow"].is_null(), !row.swipe);
        if (row.swipe) {
            EXPECT_EQ(tutorial["arrow"]["state"], *row.swipe);
        }
        // Without this a row with no deals would pass the loop below with nothing checked.
        ASSERT_FALSE(row.deals.empty());
        for (const play::TutorialStage::Deal& deal : row.deals) {
            SCOPED_TRACE(deal.at);
            // SpawnTutorialFigures chooses the deal by the stored stage, so the deal's own `at`
            // replaces the number written for the set-up.
            play.Run("dev set Tutorial " + std::to_string(deal.at));
            play.Controller().SpawnTutorialFigures();
            for (std::size_t slot = 0; slot < deal.slots.size(); ++slot) {
                const auto& figure = deal.slots[slot];
                // A slot the deal leaves out must read -1, not keep the figure of the deal before.
                EXPECT_EQ(play.Controller().figures[slot], figure ? figure->figureIndex : -1);
                if (figure) {
                    EXPECT_EQ(play.Slot(int(slot)).colorIndex, figure->colorIndex);
                }
                // An unset entry means that the deal says nothing about the slot, so its flag is
                // not compared.
                if (deal.usable[slot]) {
                    EXPECT_EQ(play.Slot(int(slot)).isUse, *deal.usable[slot]);
                }
            }
            // The tutorial figure repeats shape and colour of the shown slot. That slot must hold
            // a figure in the deal, as its entry is dereferenced here.
            if (deal.shownSlot) {
                EXPECT_EQ(play.Controller().tutorialFigureIndex, deal.slots[std::size_t(*deal.shownSlot)]->figureIndex);
                EXPECT_EQ(play.Controller().tutorialColorIndex, deal.slots[std::size_t(*deal.shownSlot)]->colorIndex);
            }
        }
    }
}

TEST_F(TutorialScriptTest, StageZeroOpensOnlyTheFirstSlotAndPointsFromItToTheTopRow) {
    SetUpStage("0");
    EXPECT_TRUE(play.Slot(0).isUse);
    EXPECT_FALSE(play.Slot(1).isUse);
    EXPECT_FALSE(play.Slot(2).isUse);
    const nlohmann::json finger = Tutorial()["finger"];
    ASSERT_FALSE(finger.is_null());
    // The pointer's release point holds the figure's middle on the middle of the top row: on the line between its
    // cells 1 and 2, half a cell below the top edge.
    const glm::vec2 to = play.Slot(0).HeldPoint({finger["to"][0].get<float>(), finger["to"][1].get<float>()});
    // Cells count from 0 at the field's origin, so cells 0 and 1 fill the first two pitches and
    // the line after them lies at 2 pitches. Row 3 is the top one.
    EXPECT_NEAR(to.x, play.FieldOrigin().x + 2.0f * play.CellPitch(), 0.5f);
    EXPECT_NEAR(to.y, play.CellCentre({1, 3}).y, 0.5f);
    const glm::vec2 slot = play.SlotPoint(0);
    EXPECT_NEAR(finger["from"][0].get<float>(), slot.x, 1.0f);
}

TEST_F(TutorialScriptTest, TheSwipeStagesFillTheRightFaceForTheFrontTheyFind) {
    // Face 2 at the front has face 3 at its right.
    SetUpStage("2");
    const nlohmann::json board = play.State()["board"];
    // The four middle cells share their block with no other face, so only the pattern fills them.
    std::set<ViewCell> right;
    for (int x = 1; x < 3; ++x)
        for (int y = 1; y < 3; ++y)
            if (board[3][x][y].get<int>() != 0) {
                right.insert({x, y});
                EXPECT_EQ(board[3][x][y], 3);
            }
    // Three of the four middle cells; {1, 1} must stay empty.
    EXPECT_EQ(right, (std::set<ViewCell>{{1, 2}, {2, 1}, {2, 2}}));
}

TEST_F(TutorialScriptTest, OnlyStagesZeroFourAndFiveStartFromAnEmptyBoard) {
    for (const char* stage : {"1", "2", "3"}) {
        play.Board().Initialize();
        // A marker of colour 4 on face 0, which is neither the front nor the right face. It
        // survives the set-up unless the whole board is cleared.
        play.Run("dev fill 0 1 1 4");
        SetUpStage(stage);
        EXPECT_EQ(play.State()["board"][0][1][1], 4) << stage;
    }
    for (const char* stage : {"0", "4", "5"}) {
        // No Initialize here: the marker has to be removed by the set-up itself.
        play.Run("dev fill 0 1 1 4");
        SetUpStage(stage);
        EXPECT_EQ(play.State()["board"][0][1][1], 0) << stage;
        EXPECT_EQ(GameState::StartSide(), 2) << stage;
    }
}

TEST_F(TutorialScriptTest, TheLastStageEndsTheTutorialAndTakesItsHammersAway) {
    play.Run("dev set Tutorial 6");
    // A score other than 0, so that the reset at the end of the tutorial can be seen.
    play.Run("dev set Score 40");
    Hints().AfterHammerGiven();
    play.Frames(1);
    // Proves that there are hammers to take away; otherwise the 0 below would say nothing.
    EXPECT_EQ(Tutorial()["hammers"], 4);
    play.Controller().DoTutorial();
    play.Frames(1);
    const nlohmann::json tutorial = Tutorial();
    EXPECT_FLOAT_EQ(tutorial["stage"].get<float>(), 7.0f);
    EXPECT_EQ(tutorial["hammers"], 0) << "no hammers left over the first real game";
    EXPECT_TRUE(tutorial["text"].is_null());
    EXPECT_EQ(GameState::Score(), 0);
    EXPECT_TRUE(play.FilledFrontCells().empty());
    EXPECT_TRUE(Cube().onDrag);
    // Searched in the dumped text, so the event may stand anywhere in the analytics state.
    EXPECT_TRUE(play.State()["analytics"].dump().find("EventTutorialClear") != std::string::npos);
}

TEST_F(TutorialScriptTest, TheHammersStandOverTheFourMiddleCells) {
    play.Run("dev set Tutorial 6");
    Hints().AfterHammerGiven();
    play.Frames(1);
    std::set<ViewCell> under;
    // The hammers are found by object name and their positions turned into cells, so the check is
    // about which cell each one covers, not about exact pixels.
    for (const auto& object : play.Engine().GetScene().Objects())
        if (object->Name() == "tutorialHammerImage")
            under.insert(play.CellUnder(glm::vec2(object->GetTransform().Position())));
    EXPECT_EQ(under, (std::set<ViewCell>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
}

TEST_F(TutorialScriptTest, TheBannerGrowsForASecondThenShrinksAndFolds) {
    engine::Text& banner = *play.Controller().tutorialFinishText;
    // Taken before PlayText, since the times below count from the banner's start.
    const double start = engine::Time::Now();
    play.Controller().PlayText();
    EXPECT_TRUE(banner.GetGameObject().ActiveSelf());
    auto& rect = static_cast<engine::RectTransform&>(banner.GetTransform());
    EXPECT_EQ(rect.Size(), glm::vec2(500.0f, 500.0f));
    // Halfway through the growth the size must lie strictly between 0 and 150.
    play.RunUntil(start + 0.5);
    EXPECT_GT(banner.FontSize(), 0);
    EXPECT_LT(banner.FontSize(), 150);
    // The peak comes at about one second. Sizes are seen once a frame and may miss the exact top,
    // so the largest up to 1.2 seconds is kept and 145 is enough.
    int largest = 0;
    while (engine::Time::Now() < start + 1.2) {
        play.Frames(1);
        largest = std::max(largest, banner.FontSize());
    }
    EXPECT_GE(largest, 145) << "150 at its largest";
    play.RunUntil(start + 1.5);
    // Half a second after the peak the text is gone and the rectangle has folded from 500 x 500 to
    // nothing.
    EXPECT_EQ(banner.FontSize(), 0);
    EXPECT_EQ(rect.Size(), glm::vec2(0.0f, 0.0f));
}

}  // namespace
