/*
 * Plays a ClearingPlan against a small stand-alone cube and compares the steps it asks for. The
 * plan decides one step at a time from the face order, the marks and whether the last turn took
 * place; Board carries that step out and so produces the input of the next question. Word turns
 * steps into text, which lets whole sequences be written as readable lists. One test runs complete
 * sequences from a table, the other alters the cube or the marks between steps.
 */
#include "board/ClearingPlan.h"
#include "board/CubeFaces.h"
#include "support/SideTurns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using board::ClearingPlan;
using board::CubeFaces;
using Order = CubeFaces::SideOrder;
using Turn = CubeFaces::Turn;
using testing_support::kRest;
using testing_support::Turned;
using Step = ClearingPlan::Step;
using Steps = std::vector<std::string>;

// More steps than any sequence of six faces takes.
constexpr int kMostSteps = 64;

// Only a dissolve carries its face number into the text; for the other kinds the face is not
// compared.
std::string Word(const Step& step) {
    switch (step.kind) {
        case Step::Kind::Turn:
            switch (step.turn) {
                case Turn::Right: return "right";
                case Turn::Left: return "left";
                case Turn::Up: return "up";
                case Turn::Down: return "down";
            }
            break;
        case Step::Kind::Dissolve: return "dissolve " + std::to_string(step.face);
        case Step::Kind::Wait: return "wait";
        case Step::Kind::Done: return "done";
    }
    // Reached only by a kind or turn outside the listed ones; the text then fails the comparison
    // and shows up in its output.
    return "?";
}

// The cube and the marks as the game keeps them: a turn that is not refused renumbers the faces, a dissolve
// takes the face's mark away.
struct Board {
    Order sides;
    // The empty braces start every face unmarked; the constructor sets just those listed as full.
    ClearingPlan::Marks marks{};
    // A turn listed here is refused each time it is asked for, not just the first time.
    std::vector<Turn> refused;
    // Result of the latest turn. It survives waits and dissolves, because the plan asks for a wait
    // after a turn and needs the answer only afterwards. It starts false since no turn has been
    // tried.
    bool turned = false;

    Board(Order start, const std::vector<int>& full, std::vector<Turn> refusedTurns)
        : sides(start), refused(std::move(refusedTurns)) {
        for (int face : full) marks[std::size_t(face)] = true;
    }

    // Asks the plan for its next step and carries it out.
    Step Play(ClearingPlan& plan) {
        const Step step = plan.Next(sides, marks, turned);
        if (step.kind == Step::Kind::Turn) {
            // A refused turn leaves the face order untouched, and this flag is how the plan learns
            // of it.
            turned = std::find(refused.begin(), refused.end(), step.turn) == refused.end();
            if (turned) sides = CubeFaces::Apply(step.turn, sides);
        }
        // Clears the face named by the step, not the one in front, because after a refused turn
        // the two differ.
        if (step.kind == Step::Kind::Dissolve) marks[std::size_t(step.face)] = false;
        return step;
    }

    // Plays the plan to its end; the steps in order, without the final "done".
    Steps PlayOut(ClearingPlan& plan) {
        Steps steps;
        // The next step is fetched in the loop header, so the final Done is carried out but never
        // stored.
        for (Step step = Play(plan); step.kind != Step::Kind::Done; step = Play(plan)) {
            steps.push_back(Word(step));
            // Keeps a plan that never finishes from hanging the test: it stops after the 65th
            // step, and the overlong list then fails the comparison.
            if (int(steps.size()) > kMostSteps) break;
        }
        return steps;
    }
};

// Expected lists follow the order in which the plan looks at the cube as it stands: the front
// first, then the left, with the top ahead of the bottom and the back. At the end it turns back
// until the starting front face is in front again.
TEST(ClearingPlanTest, StepsForTheFullFacesFromEachOrientationWithRefusedTurns) {
    struct Case {
        const char* name;
        std::vector<int> full;
        Order start;
        std::vector<Turn> refused;
        Steps steps;
    };
    // The way back restores the front face, not the whole orientation. With faces 0, 1, 3 and 5
    // full, one right and three down turns leave 5 in front and 2 on the right, so a single left
    // turn ends the sequence, although face 1 is now on top where 0 began.
    const Case cases[] = {
        {"nothing marked", {}, kRest, {}, {}},
        {"the front alone, where it is", {2}, kRest, {}, {"dissolve 2", "wait"}},
        {"front first, then left, then back",
         {2, 1},
         kRest,
         {},
         {"dissolve 2", "wait", "right", "wait", "dissolve 1", "wait", "left", "wait"}},
        {"right", {3}, kRest, {}, {"left", "wait", "dissolve 3", "wait", "right", "wait"}},
        {"top", {0}, kRest, {}, {"down", "wait", "dissolve 0", "wait", "up", "wait"}},
        {"bottom", {5}, kRest, {}, {"up", "wait", "dissolve 5", "wait", "down", "wait"}},
        {"the back by two right turns and back by two more",
         {4},
         kRest,
         {},
         {"right", "wait", "right", "wait", "dissolve 4", "wait", "right", "wait", "right", "wait"}},
        {"three faces: front, right, then the bottom below the new front",
         {2, 3, 5},
         kRest,
         {},
         {"dissolve 2", "wait", "left", "wait", "dissolve 3", "wait", "up", "wait", "dissolve 5", "wait", "right",
          "wait"}},
        {"left first, then the right face, which the first turn put at the back",
         {1, 3},
         kRest,
         {},
         {"right", "wait", "dissolve 1", "wait", "right", "wait", "right", "wait", "dissolve 3", "wait", "right",
          "wait"}},
        {"top before bottom: the top by a down turn, then the bottom, which that turn put at the back",
         {0, 5},
         kRest,
         {},
         {"down", "wait", "dissolve 0", "wait", "right", "wait", "right", "wait", "dissolve 5", "wait", "up",
          "wait"}},
        {"four faces around the front: left, then top, then what each down turn brings to the top",
         {0, 1, 3, 5},
         kRest,
         {},
         {"right", "wait", "dissolve 1", "wait", "down", "wait", "dissolve 0", "wait", "down", "wait", "dissolve 3",
          "wait", "down", "wait", "dissolve 5", "wait", "left", "wait"}},
        {"all six",
         {0, 1, 2, 3, 4, 5},
         kRest,
         {},
         {"dissolve 2", "wait", "right", "wait", "dissolve 1", "wait", "right", "wait", "dissolve 4", "wait",
          "right", "wait", "dissolve 3", "wait", "down", "wait", "dissolve 0", "wait", "right", "wait", "right",
          "wait", "dissolve 5", "wait", "left", "wait"}},
        {"from a turned cube, back to its own front",
         {2},
         Turned(kRest, {Turn::Down}),
         {},
         {"up", "wait", "dissolve 2", "wait", "down", "wait"}},
        {"the front of a turned cube first",
         {1, 2},
         Turned(kRest, {Turn::Right}),
         {},
         {"dissolve 1", "wait", "left", "wait", "dissolve 2", "wait", "right", "wait"}},
        // A refused turn dissolves the marked face where it is, never the front, and turns nothing back.
        {"left, refused", {1}, kRest, {Turn::Right}, {"right", "wait", "dissolve 1", "wait"}},
        {"right, refused", {3}, kRest, {Turn::Left}, {"left", "wait", "dissolve 3", "wait"}},
        {"top, refused", {0}, kRest, {Turn::Down}, {"down", "wait", "dissolve 0", "wait"}},
        {"bottom, refused", {5}, kRest, {Turn::Up}, {"up", "wait", "dissolve 5", "wait"}},
        {"back, refused", {4}, kRest, {Turn::Right}, {"right", "wait", "dissolve 4", "wait"}},
        {"the turn back refused: the cube stays",
         {1},
         kRest,
         {Turn::Left},
         {"right", "wait", "dissolve 1", "wait", "left", "wait"}},
        {"the first turn back from the back refused: the cube stays",
         {3, 4},
         kRest,
         {Turn::Right},
         {"left", "wait", "dissolve 3", "wait", "left", "wait", "dissolve 4", "wait", "right", "wait"}},
        {"refused towards one face, allowed towards the next",
         {1, 3},
         kRest,
         {Turn::Right},
         {"right", "wait", "dissolve 1", "wait", "left", "wait", "dissolve 3", "wait", "right", "wait"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(c.start, c.full, c.refused);
        // The plan is given the starting order because that decides which face it has to bring
        // back to the front.
        ClearingPlan plan(c.start);
        EXPECT_EQ(board.PlayOut(plan), c.steps);
        // Asks once more with the final state; a plan that began again here would clear nothing
        // but keep turning the cube.
        EXPECT_EQ(plan.Next(board.sides, board.marks, board.turned).kind, Step::Kind::Done) << "done stays done";
        EXPECT_EQ(board.marks, ClearingPlan::Marks{}) << "every marked face was dissolved";
    }
}

TEST(ClearingPlanTest, EachStepReadsTheCubeAndTheMarksAsTheyAreThen) {
    // A drop while the sequence waits marks another face: the same sequence clears it.
    {
        Board board(kRest, {2}, {});
        ClearingPlan plan(kRest);
        EXPECT_EQ(Word(board.Play(plan)), "dissolve 2");
        EXPECT_EQ(Word(board.Play(plan)), "wait");
        // The mark arrives after the wait, when the front is already cleared. The plan must look
        // at the marks again before finishing, and face 3 on the right then costs a left turn and
        // a right turn back.
        board.marks[3] = true;
        EXPECT_EQ(board.PlayOut(plan), (Steps{"left", "wait", "dissolve 3", "wait", "right", "wait"}));
    }
    // A second sequence turns the cube between this one's turn and its dissolve: the face at the front then
    // is dissolved, and the way back starts from where the cube stands.
    {
        Board board(kRest, {1, 3}, {});
        ClearingPlan plan(kRest);
        EXPECT_EQ(Word(board.Play(plan)), "right");
        EXPECT_EQ(Word(board.Play(plan)), "wait");
        // The plan's right turn had put 1 in front, with 3 at the back. Two left turns bring 3 to
        // the front and 1 to the back, so 3 is dissolved first and 1 then needs two right turns.
        // Going home from 1 takes one left turn.
        board.sides = Turned(board.sides, {Turn::Left, Turn::Left});
        EXPECT_EQ(Word(board.Play(plan)), "dissolve 3");
        EXPECT_EQ(board.PlayOut(plan), (Steps{"wait", "right", "wait", "right", "wait", "dissolve 1", "wait", "left",
                                              "wait"}));
    }
    // After a refused turn the marked face is dissolved even when the cube has turned meanwhile.
    {
        Board board(kRest, {5}, {Turn::Up});
        ClearingPlan plan(kRest);
        EXPECT_EQ(Word(board.Play(plan)), "up");
        EXPECT_EQ(Word(board.Play(plan)), "wait");
        // Puts face 1 in front although the plan is after face 5. Because its own turn was
        // refused, it keeps to face 5, and then needs one left turn to bring 2 back.
        board.sides = Turned(board.sides, {Turn::Right});
        EXPECT_EQ(board.PlayOut(plan), (Steps{"dissolve 5", "wait", "left", "wait"}));
    }
}

}  // namespace
