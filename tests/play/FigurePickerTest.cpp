#include "board/Block.h"
#include "board/CubeFaces.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "headless/ScriptRunner.h"
#include "play/GameController.h"
#include "state/GameState.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using play_testing::PlayScene;
using state::GameState;
using Order = board::CubeFaces::SideOrder;
using Turn = board::CubeFaces::Turn;

// The commands one way of playing without a pointer gives: the keyboard's keys, or a controller's buttons.
struct Controls {
    const char* name;
    const char* prefix;  // "key " or "pad "
    bool numbered;       // 1, 2, 3 pick a slot; otherwise Y steps to the next slot that holds a figure
    const char* drop;
};

const Controls kKeys{"keys", "key ", true, "space"};
const Controls kPad{"pad", "pad ", false, "a"};

// A player who sees the board but touches nothing but keys or buttons: for every figure on offer it tries every
// place on the front face, and when none takes a figure it turns the cube to an orientation it has not tried yet.
class KeysPlayer {
public:
    KeysPlayer(PlayScene& scene, const Controls& way) : play(scene), controls(way) {}

    void Press(const std::string& name) { play.Run(std::string(controls.prefix) + name); }

    std::optional<int> Picked() {
        const auto picked = play.State()["input"]["picked"];
        return picked.is_null() ? std::nullopt : std::optional<int>(picked.get<int>());
    }

    // Picks slot `slot`; false when it holds no figure.
    bool Pick(int slot) {
        if (controls.numbered) {
            Press(std::to_string(slot + 1));
        } else {
            for (int step = 0; step < 3 && Picked() != slot; ++step) Press("y");
        }
        return Picked() == slot;
    }

    // One try: the figure of `slot` with its lower-left brick at view cell (x, y) of the front face, dropped.
    bool TryDrop(int slot, int x, int y) {
        play.Frames(8);
        if (play.State()["play"]["slots"][std::size_t(slot)]["bricks"].empty() || !Pick(slot)) return false;
        // Against the lower-left edge first; a move off the face is not made.
        for (int i = 0; i < 3; ++i) Press("left");
        for (int i = 0; i < 3; ++i) Press("down");
        for (int i = 0; i < x; ++i) Press("right");
        for (int i = 0; i < y; ++i) Press("up");
        play.Frames(8);
        const int before = play.State()["state"]["Score"].get<int>();
        Press(controls.drop);
        play.Frames(2);
        EXPECT_EQ(Picked(), std::nullopt) << "the drop lets the figure go";
        return play.State()["state"]["Score"].get<int>() > before;
    }

    bool PlaceAnything() {
        for (int slot = 0; slot < 3; ++slot)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    if (TryDrop(slot, x, y)) return true;
        return false;
    }

    Order Orientation() {
        Order order{};
        const auto numbers = play.State()["cube"]["SideNumber"];
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = numbers[i].get<int>();
        return order;
    }

    // Turns the cube, with nothing held, to the nearest orientation not in `seen`; false when all 24 were seen.
    bool TurnToNew(std::set<Order>& seen) {
        const Order from = Orientation();
        std::map<Order, std::pair<Order, Turn>> cameFrom;
        std::deque<Order> open{from};
        std::set<Order> reached{from};
        while (!open.empty()) {
            const Order at = open.front();
            open.pop_front();
            if (!seen.contains(at)) {
                std::vector<Turn> path;
                for (Order o = at; o != from; o = cameFrom[o].first) path.push_back(cameFrom[o].second);
                for (auto it = path.rbegin(); it != path.rend(); ++it) {
                    Press(*it == Turn::Right ? "right" : "up");
                    play.Run("wait 0.3");
                }
                seen.insert(at);
                EXPECT_EQ(Orientation(), at);
                return true;
            }
            for (Turn turn : {Turn::Right, Turn::Up}) {
                const Order next = board::CubeFaces::Apply(turn, at);
                if (reached.insert(next).second) {
                    cameFrom[next] = {at, turn};
                    open.push_back(next);
                }
            }
        }
        return false;
    }

    // Plays until the game is over; returns the number of figures placed.
    int PlayToTheEnd() {
        int placed = 0;
        while (!GameState::EndGame()) {
            std::set<Order> seen{Orientation()};
            bool done = PlaceAnything();
            while (!done && !GameState::EndGame() && TurnToNew(seen)) done = PlaceAnything();
            if (!done) {
                ADD_FAILURE() << controls.name << ": nothing could be placed, yet the game goes on";
                return placed;
            }
            ++placed;
            // A filled face is cleared, the cube turning on its own, before the next figure is tried.
            for (int i = 0; i < 600 && !GameState::CanTouch(); ++i) play.Frames(5);
        }
        return placed;
    }

private:
    PlayScene& play;
    const Controls& controls;
};

class WholeGameWithoutPointer : public ::testing::TestWithParam<const Controls*> {};

TEST_P(WholeGameWithoutPointer, IsPlayedToGameOver) {
    const Controls& controls = *GetParam();
    PlayScene play(540, 960);
    if (&controls == &kPad) play.Run("pad connect");
    KeysPlayer player(play, controls);
    const int placed = player.PlayToTheEnd();
    EXPECT_GE(placed, 5) << "a whole game, not a few figures (greedy play lasts 11 figures or more)";
    EXPECT_GT(play.State()["state"]["Score"].get<int>(), placed);
    play.Run("wait 3.1");
    EXPECT_TRUE(play.Engine().GetScene().Find("gameOverPopup")->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(KeysAndPad, WholeGameWithoutPointer, ::testing::Values(&kKeys, &kPad),
                         [](const auto& param) { return std::string(param.param->name); });

// The front face (face 2 at rest) full but for its top-right cell.
void FillFrontButOne(PlayScene& play) {
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (x != 3 || y != 3) play.Board().Fill(2, x, y, 1 + (x + y) % 5);
}

TEST(PadTest, AClearRumblesTheControllerAsLongAndAsStrongAsItsVibration) {
    PlayScene play(540, 960);
    KeysPlayer player(play, kPad);
    FillFrontButOne(play);
    play.Run("dev offer 0 0 0 3");
    player.Press("connect");
    ASSERT_TRUE(play.State()["input"]["pad"].get<bool>());
    ASSERT_TRUE(player.TryDrop(0, 3, 3));
    EXPECT_EQ(play.State()["haptics"], (nlohmann::json{{"ms", 300}, {"strength", 100}})) << "the clear comes last";
    play.Run("wait 2");
    EXPECT_TRUE(play.FaceFree(2));

    play.Run("dev offer 0 0 0 3");
    ASSERT_TRUE(player.TryDrop(0, 0, 0));
    EXPECT_EQ(play.State()["haptics"], (nlohmann::json{{"ms", 50}, {"strength", 50}})) << "a placement";
}

TEST(PadTest, NoControllerNoRumbleAndNoButtons) {
    PlayScene play(540, 960);
    play.Run("dev offer 0 0 0 3");
    KeysPlayer keys(play, kKeys);
    ASSERT_TRUE(keys.TryDrop(0, 0, 0));
    EXPECT_TRUE(play.State()["haptics"].is_null());
    EXPECT_FALSE(play.State()["input"]["pad"].get<bool>());
    // The scene's runner turns every error into a failure; these lines go to a runner of their own.
    std::ostringstream ignored;
    headless::ScriptRunner probe(play.Engine(), ignored);
    play.Game().Register(probe);
    const std::pair<const char*, const char*> refused[] = {{"pad a", "no controller is connected"},
                                                          {"pad connect now", "'pad' needs a button name"},
                                                          {"pad", "'pad' needs a button name"},
                                                          {"key 4", "unknown key '4'"}};
    for (const auto& [line, error] : refused)
        EXPECT_NE(probe.Execute(line).value_or("").find(error), std::string::npos) << line;
    probe.Execute("pad connect");
    EXPECT_NE(probe.Execute("pad z").value_or("").find("unknown controller button 'z'"), std::string::npos);
}

}  // namespace

namespace {

TEST(FigurePickerTest, AHeldFigureMovesCellByCellStaysOnTheFaceAndEscapePutsItBack) {
    PlayScene play(540, 960);
    KeysPlayer keys(play, kKeys);
    play.Run("dev offer 0 0 0 3");
    const auto rest = play.BrickCentres(0);
    const auto order = keys.Orientation();
    ASSERT_TRUE(keys.Pick(0));
    play.Frames(8);
    auto cellOf = [&] { return play.CellUnder(play.BrickCentres(0).at(0)); };
    EXPECT_EQ(cellOf(), (play_testing::ViewCell{1, 1})) << "lifted onto the middle of the face";
    const glm::vec2 centre = play.BrickCentres(0).at(0);
    EXPECT_NEAR(glm::distance(centre, play.CellCentre({1, 1})), 0.0f, 1.0f) << "on the cell, not across two";
    keys.Press("right");
    EXPECT_EQ(cellOf(), (play_testing::ViewCell{2, 1}));
    for (int i = 0; i < 5; ++i) keys.Press("right");
    keys.Press("up");
    EXPECT_EQ(cellOf(), (play_testing::ViewCell{3, 2})) << "a move off the face is not made";
    EXPECT_EQ(keys.Orientation(), order) << "the arrows move the figure, not the cube";

    keys.Press("escape");
    EXPECT_EQ(keys.Picked(), std::nullopt);
    play.Frames(8);
    EXPECT_EQ(play.BrickCentres(0), rest) << "back at rest";
    EXPECT_TRUE(play.State()["screens"]["popups"].empty()) << "Escape put the figure back and paused nothing";
    EXPECT_EQ(play.State()["state"]["Score"], 0);

    keys.Press("right");
    EXPECT_NE(keys.Orientation(), order) << "with nothing held the arrows turn the cube";
}

TEST(FigurePickerTest, EveryPressDuringTheLiftIsOneCellStoppedAtTheEdgeOnItsOwn) {
    PlayScene play(540, 960);
    KeysPlayer keys(play, kKeys);
    play.Run("dev offer 0 0 0 3");
    ASSERT_TRUE(keys.Pick(0));
    // From (1, 1): three steps left stop at the edge after one, then two steps right.
    for (const char* arrow : {"left", "left", "left", "right", "right", "down", "down", "up"}) keys.Press(arrow);
    play.Frames(8);
    EXPECT_EQ(play.CellUnder(play.BrickCentres(0).at(0)), (play_testing::ViewCell{2, 1}));
}

// Every placement of a held figure that the drop would take can be reached by the arrows from where the pick puts the
// figure, also when the figure is picked again just after a refused drop (it is then lifted while it still slides back
// and wobbles). Checked against the translations of the figure's cells over a front face with two filled cells.
TEST(FigurePickerTest, EveryPlacementTheDropTakesIsReachedByTheArrowsAlsoAfterARefusedDrop) {
    using Cells = std::set<std::pair<int, int>>;
    struct Figure {
        int index, rotation;
    };
    const Cells filled{{1, 1}, {2, 2}};
    for (bool afterRefusal : {false, true}) {
        for (auto [figure, rotation] : {Figure{5, 90}, Figure{5, 0}, Figure{7, 0}, Figure{7, 90}, Figure{9, 270},
                                        Figure{2, 0}, Figure{3, 180}, Figure{8, 90}, Figure{6, 0}, Figure{0, 0}}) {
            SCOPED_TRACE("figure " + std::to_string(figure) + " at " + std::to_string(rotation) +
                         (afterRefusal ? ", after a refused drop" : ""));
            PlayScene play(540, 960);
            KeysPlayer keys(play, kKeys);
            for (auto [x, y] : filled) play.Board().Fill(2, x, y, 4);
            play.Run("dev offer 1 " + std::to_string(figure) + " " + std::to_string(rotation) + " 3");
            auto preview = [&] {
                const auto landing = play.Controller().PreviewOf(play.Slot(1));
                Cells cells;
                if (landing)
                    for (glm::ivec2 view : landing->viewCells) cells.insert({view.x, view.y});
                return std::pair{cells, landing && landing->accepted};
            };
            ASSERT_TRUE(keys.Pick(1));
            play.Frames(8);
            if (afterRefusal) {
                ASSERT_FALSE(preview().second) << "the pick's place covers a filled cell";
                keys.Press("space");
                ASSERT_EQ(keys.Picked(), std::nullopt);
                ASSERT_TRUE(keys.Pick(1));
                play.Frames(8);
            }
            const Cells start = preview().first;
            ASSERT_FALSE(start.empty());
            // Every place the arrows reach, walked depth first and stepped back after each step.
            std::set<Cells> reached{start};
            std::set<Cells> accepted;
            if (preview().second) accepted.insert(start);
            const std::pair<const char*, const char*> steps[] = {
                {"left", "right"}, {"right", "left"}, {"up", "down"}, {"down", "up"}};
            std::function<void()> walk = [&] {
                for (auto [step, back] : steps) {
                    const Cells here = preview().first;
                    keys.Press(step);
                    const auto [cells, takes] = preview();
                    if (cells == here) continue;
                    if (reached.insert(cells).second) {
                        if (takes) accepted.insert(cells);
                        walk();
                    }
                    keys.Press(back);
                    ASSERT_EQ(preview().first, here) << "a step and its opposite return to the same place";
                }
            };
            walk();
            // The slow reference: every shift of the figure's cells that keeps them on the face, and those of them
            // clear of the filled cells.
            std::set<Cells> onFace, free;
            for (int dx = -3; dx <= 3; ++dx)
                for (int dy = -3; dy <= 3; ++dy) {
                    Cells moved;
                    for (auto [x, y] : start) moved.insert({x + dx, y + dy});
                    if (!std::all_of(moved.begin(), moved.end(), [](auto c) {
                            return c.first >= 0 && c.second >= 0 && c.first < 4 && c.second < 4;
                        }))
                        continue;
                    onFace.insert(moved);
                    if (std::none_of(moved.begin(), moved.end(), [&](auto c) { return filled.contains(c); }))
                        free.insert(moved);
                }
            EXPECT_EQ(reached, onFace);
            EXPECT_EQ(accepted, free);
        }
    }
}

TEST(FigurePickerTest, TheControllerStepsThroughTheSlotsThatHoldAFigure) {
    PlayScene play(540, 960);
    KeysPlayer pad(play, kPad);
    pad.Press("connect");
    pad.Press("x");
    EXPECT_EQ(pad.Picked(), 2) << "X steps backwards, from the last slot";
    pad.Press("x");
    EXPECT_EQ(pad.Picked(), 1);
    pad.Press("y");
    EXPECT_EQ(pad.Picked(), 2);
    pad.Press("y");
    EXPECT_EQ(pad.Picked(), 0) << "round again";
    pad.Press("b");
    EXPECT_EQ(pad.Picked(), std::nullopt) << "B puts it back";
    EXPECT_TRUE(play.State()["screens"]["popups"].empty());
    pad.Press("start");
    EXPECT_EQ(play.State()["screens"]["popups"], nlohmann::json::array({"homePopUp"})) << "Start pauses";
    pad.Press("y");
    EXPECT_EQ(pad.Picked(), std::nullopt) << "nothing is picked under a popup";
    pad.Press("start");
    EXPECT_TRUE(play.State()["screens"]["popups"].empty()) << "and resumes";
}

}  // namespace
