/*
 * Checks the rules of the tutorial's stages as plain functions, without a scene. A stage is a
 * float whose whole part names the stage and whose fraction names a step inside it; a turn, a
 * placement or a clear takes the current stage and gives either the step to take or nothing.
 * Several tests feed the returned stage into the next call, so they check the chain as well as the
 * single steps. Stages are compared exactly, so the rules must give the same float values as the
 * literals here.
 */
#include "tutorial/TutorialStages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using tutorial::TutorialStages;
using Turn = rotation::CubeRules::Turn;

// The cube's four turn permissions, as the hints change them.
struct Allowed {
    // All four false is the locked cube, which is what Allowed{} stands for in the checks below.
    bool right = false, left = false, up = false, down = false;
    bool operator==(const Allowed&) const = default;

    bool Of(Turn turn) const {
        switch (turn) {
            case Turn::Right:
                return right;
            case Turn::Left:
                return left;
            case Turn::Up:
                return up;
            case Turn::Down:
                return down;
        }
        // Reached only by a value outside the four enumerators, which counts as not allowed.
        return false;
    }
    // A step names only the permissions it changes; an empty one keeps its value. With left
    // allowed, a change of left = false and right = true leaves right as the only allowed turn.
    void Apply(const TutorialStages::Permissions& change) {
        right = change.right.value_or(right);
        left = change.left.value_or(left);
        up = change.up.value_or(up);
        down = change.down.value_or(down);
    }
};

// Each swipe stage starts with only its first turn allowed; every hint must allow the next turn the stage asks
// for, and the last one leaves the cube locked with the drop shown. In stages 2 and 3 the placement frees the
// turns; in stage 4 they stay locked until stage 5 sets them.
TEST(TutorialStagesTest, EachSwipeStageLeadsTurnByTurnToItsDrop) {
    struct Case {
        float stage;
        Allowed start;
        std::vector<Turn> turns;
        std::vector<std::string> texts;
        float end;
        glm::vec2 point;
        bool placementFrees;
    };
    // The texts run parallel to the turns, one for the state after each turn. Stage 2, for
    // example, allows left; the left turn leads to 2.1, shows the text for the drop and takes left
    // away again, so nothing is allowed.
    const std::vector<Case> cases{
        {2.0f, {.left = true}, {Turn::Left}, {"Place the block in the cube."}, 2.1f, {0.5f, 2.0f}, true},
        {3.0f,
         {.left = true},
         {Turn::Left, Turn::Left, Turn::Right},
         {"", "Swipe Right", "Place the block in the cube."},
         3.3f,
         {0.0f, 1.5f},
         true},
        {4.0f,
         {.up = true},
         {Turn::Up, Turn::Left, Turn::Down},
         {"Swipe Left", "Swipe Down", "Place the block in the cube."},
         4.3f,
         {0.5f, 1.5f},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        float stage = c.stage;
        Allowed allowed = c.start;
        std::optional<TutorialStages::TurnStep> step;
        for (std::size_t i = 0; i < c.turns.size(); ++i) {
            SCOPED_TRACE("turn " + std::to_string(i));
            // A hint that did not allow the next turn would leave the player stuck, as the cube
            // would refuse the very turn the stage waits for.
            ASSERT_TRUE(allowed.Of(c.turns[i])) << "the stage asks for a turn it allows";
            step = TutorialStages::AfterTurn(stage, c.turns[i]);
            // Fatal, because the lines below read the step.
            ASSERT_TRUE(step.has_value());
            EXPECT_GT(step->stage, stage);
            // A null text is read as empty, so the expected "" accepts both.
            EXPECT_EQ(step->text ? std::string(step->text) : "", c.texts[i]);
            stage = step->stage;
            allowed.Apply(step->turns);
        }
        EXPECT_EQ(stage, c.end);
        EXPECT_EQ(allowed, Allowed{}) << "locked until the figure is placed";
        // After the loop, step holds the result of the last turn, the one that shows the drop.
        EXPECT_EQ(step->point, c.point);
        // The value is optional: left unset it would not equal true, so the step must switch the
        // slot on explicitly.
        EXPECT_EQ(step->slotOneUsable, true);
        EXPECT_TRUE(step->stopArrow);
        const auto placed = TutorialStages::AfterPlacement(stage);
        // True only if there is a step and it frees the turns; for 4.3 there is no step at all,
        // which gives false.
        EXPECT_EQ(placed.has_value() && placed->freeTurns, c.placementFrees);
        if (placed) {
            // The placement frees the turns but does not move the stage. The clear does that, for
            // example from 2.1 to 3.
            EXPECT_EQ(placed->stage, stage);
        }
    }
}

TEST(TutorialStagesTest, TurnsTheStageDoesNotAskForChangeNothing) {
    struct Case {
        float stage;
        Turn turn;
    };
    // These are wrong directions for a stage, turns repeated after their step is done, such as
    // left at 2.1, and stages that wait for no turn. 2.05 lies between two steps and must not be
    // taken for either neighbour.
    for (auto [stage, turn] :
         {Case{0.0f, Turn::Left}, Case{1.0f, Turn::Down}, Case{2.0f, Turn::Right}, Case{2.1f, Turn::Left},
          Case{3.2f, Turn::Left}, Case{3.3f, Turn::Right}, Case{4.0f, Turn::Left}, Case{4.2f, Turn::Left},
          Case{4.3f, Turn::Down}, Case{5.0f, Turn::Up}, Case{5.5f, Turn::Left}, Case{6.0f, Turn::Down},
          Case{7.0f, Turn::Down}, Case{2.05f, Turn::Left}})
        EXPECT_FALSE(TutorialStages::AfterTurn(stage, turn).has_value()) << stage << " " << int(turn);
}

TEST(TutorialStagesTest, EachRotationButtonTurnTogglesStageFiveBetweenThePulseAndTheDrop) {
    const auto placing = TutorialStages::AfterTurn(5.0f, Turn::Down);
    ASSERT_TRUE(placing.has_value());
    EXPECT_EQ(placing->stage, 5.5f);
    // Compared with false and not merely tested, because an unset value would leave the pulse as
    // it was.
    EXPECT_EQ(placing->pulse, false);
    EXPECT_TRUE(placing->restButtons);
    EXPECT_EQ(placing->slotOneUsable, true);
    EXPECT_STREQ(placing->text, "Place the block in the cube.");
    // The same turn is applied to the stage just returned, so the two steps must undo each other:
    // 5 to 5.5 and back to 5.
    const auto pulsing = TutorialStages::AfterTurn(placing->stage, Turn::Down);
    ASSERT_TRUE(pulsing.has_value());
    EXPECT_EQ(pulsing->stage, 5.0f);
    EXPECT_EQ(pulsing->pulse, true);
    EXPECT_FALSE(pulsing->restButtons);
    EXPECT_EQ(pulsing->slotOneUsable, false);
    EXPECT_STREQ(pulsing->text, "Touch the rotation button.");
}

// Stage 0 is five placements: four in a row three times, then a single, a pair and a single; each makes the next
// slot usable, and the third deals the slots anew for the second half.
TEST(TutorialStagesTest, StageZeroLeadsFromFigureToFigure) {
    // Each row is what one placement gives: the new stage, the figure to place next, the slot that
    // becomes usable and whether the slots are dealt anew. An empty field means that the step
    // leaves it unset.
    struct Step {
        float stage;
        std::optional<int> figure;
        std::optional<int> usableSlot;
        bool dealSlots;
    };
    // The figure that opens each half is not in the rows, since no placement step names it: the
    // row for 0.3 only deals the slots.
    const std::vector<Step> ladder{
        {0.1f, 5, 1, false}, {0.2f, 5, 2, false}, {0.3f, {}, {}, true}, {0.4f, 1, 1, false}, {0.5f, 0, 2, false}};
    float stage = 0.0f;
    for (const Step& expected : ladder) {
        SCOPED_TRACE("from " + std::to_string(stage));
        const auto step = TutorialStages::AfterPlacement(stage);
        ASSERT_TRUE(step.has_value());
        EXPECT_EQ(step->stage, expected.stage);
        EXPECT_EQ(step->figure.has_value(), expected.figure.has_value());
        if (step->figure) {
            EXPECT_EQ(step->figure->figureIndex, *expected.figure);
        }
        EXPECT_EQ(step->usableSlot, expected.usableSlot);
        EXPECT_EQ(step->dealSlots, expected.dealSlots);
        EXPECT_FALSE(step->freeTurns);
        // The next round starts from the returned stage, so the rows are reached in order: 0, 0.1,
        // 0.2, 0.3, 0.4.
        stage = step->stage;
    }
    EXPECT_FALSE(TutorialStages::AfterPlacement(stage).has_value()) << "the last figure of stage 0 waits for the clear";
}

TEST(TutorialStagesTest, OtherPlacementsChangeNothingButThreePointOne) {
    const auto step = TutorialStages::AfterPlacement(3.1f);
    ASSERT_TRUE(step.has_value());
    // The stage moves on, but the turns stay as they are, unlike at 2.1 and 3.3, where the stage
    // stays and the turns are freed.
    EXPECT_EQ(step->stage, 3.2f);
    EXPECT_FALSE(step->freeTurns);
    // 2.1, 3.3 and the steps from 0 to 0.4 are left out, because placements there do have an
    // effect, checked in the tests above.
    for (float stage : {0.5f, 1.0f, 2.0f, 3.0f, 3.2f, 4.3f, 5.0f, 5.5f, 6.0f, 7.0f})
        EXPECT_FALSE(TutorialStages::AfterPlacement(stage).has_value()) << stage;
}

TEST(TutorialStagesTest, AClearMovesOnToTheNextStageAfterItsPause) {
    struct Case {
        float stage;
        float next;
        // Empty when the clear is followed by no pause, as on the way from 6 to 7.
        std::optional<float> delay;
    };
    // A clear goes to the next whole stage from whatever step it happens in: both 0 and 0.5 lead
    // to 1.
    for (const auto& [stage, next, delay] :
         {Case{0.0f, 1.0f, 0.8f}, Case{0.5f, 1.0f, 0.8f}, Case{1.0f, 2.0f, 0.8f}, Case{2.1f, 3.0f, 1.7f},
          Case{3.3f, 4.0f, 2.6f}, Case{4.3f, 5.0f, 0.8f}, Case{5.5f, 6.0f, 0.8f}, Case{6.0f, 7.0f, std::nullopt}}) {
        SCOPED_TRACE(stage);
        const auto step = TutorialStages::AfterClear(stage);
        ASSERT_TRUE(step.has_value());
        EXPECT_EQ(step->stage, next);
        // Both sides are optional, so an expected empty delay matches only an empty one, not a
        // delay of 0.
        EXPECT_EQ(step->delay, delay);
    }
    EXPECT_FALSE(TutorialStages::AfterClear(7.0f).has_value()) << "a finished tutorial stays finished";
}

TEST(TutorialStagesTest, StageFourTakesFiguresOnlyOnItsStartFaceAndStagesBeforeSixDealTheFigures) {
    struct Drop {
        float stage;
        int front;
        bool ignored;
    };
    // The last argument of the call is the start face, here 2. Stage 4 ignores a drop on another
    // front face, in its steps such as 4.3 too, while other stages accept a front that differs
    // from it.
    for (auto [stage, front, ignored] : {Drop{4.0f, 2, false}, Drop{4.0f, 3, true}, Drop{4.3f, 5, true},
                                         Drop{3.3f, 3, false}, Drop{5.0f, 0, false}, Drop{7.0f, 4, false}})
        EXPECT_EQ(TutorialStages::IgnoresDrop(stage, front, 2), ignored) << stage << " front " << front;
    struct Deal {
        float stage;
        bool tutorialDeals;
    };
    // 5.5 and 6 lie on either side of the limit: the steps of stage 5 still count as the
    // tutorial's, stage 6 does not.
    for (auto [stage, tutorialDeals] :
         {Deal{0.0f, true}, Deal{2.1f, true}, Deal{5.5f, true}, Deal{6.0f, false}, Deal{7.0f, false}})
        EXPECT_EQ(TutorialStages::DealsFigures(stage), tutorialDeals) << stage;
}

}  // namespace

namespace {

// What the rest of the game takes from the rows: a clear leads to every stage after the first with a pause, every
// stage but the last sets up a board and deals the figures for it, and only the last one, which the hammer button
// serves and whose set-up ends the tutorial, gives the free hammer.
TEST(TutorialStagesTest, EveryStageButTheLastSetsUpAndOnlyTheLastGivesTheHammer) {
    // A row's index is its whole stage number, which is why the index can be passed to
    // DealsFigures as a stage.
    const auto stages = TutorialStages::Stages();
    // Fatal, because the rows and the game state's count must agree before the last row can be
    // told from the others.
    ASSERT_EQ(stages.size(), std::size_t(state::GameState::kTutorialStages));
    for (std::size_t index = 0; index < stages.size(); ++index) {
        SCOPED_TRACE(index);
        const play::TutorialStage& row = stages[index];
        const bool last = index + 1 == stages.size();
        // No clear leads into stage 0, so its row has no pause.
        EXPECT_EQ(row.delay.has_value(), index > 0);
        EXPECT_EQ(row.hammer.has_value(), last);
        EXPECT_EQ(row.board.has_value(), !last);
        EXPECT_EQ(row.deals.empty(), last);
        EXPECT_EQ(row.text == nullptr, last);
        EXPECT_EQ(TutorialStages::DealsFigures(float(index)), !last);
    }
    EXPECT_EQ(TutorialStages::StageOf(TutorialStages::kFinished), nullptr);
    // A stage with a fraction belongs to the row of its whole part, so half a stage before the end
    // is still the last row. The check compares addresses: Stages() must give a view of the rows
    // that StageOf points into, not a copy.
    EXPECT_EQ(TutorialStages::StageOf(TutorialStages::kFinished - 0.5f), &stages.back());
}

}  // namespace
