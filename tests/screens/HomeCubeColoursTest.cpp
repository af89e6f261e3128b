#include "board/Block.h"
#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "screens/HomeCubeColours.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

namespace {

using play_testing::PlayScene;

glm::vec4 Drawn(PlayScene& play, int index) {
    return play.Board().BlockArray[std::size_t(index)]->GetComponent<engine::MeshRenderer>()->Properties().GetColor(
        "_EmissionColor");
}

// The home screen's cube shows coloured blocks over an empty board; a game starts with them drawn free again.
TEST(HomeCubeColoursTest, TheHomeCubeIsDressedButTheBoardStaysEmptyAndPlayDrawsItFromTheBoard) {
    PlayScene play{540, 960, PlayScene::Start::Home};
    play.Frames(2);
    const auto& theme = *play.Board().theme;
    for (auto [index, colour] : screens::HomeCubeColours::kDress) EXPECT_EQ(Drawn(play, index), theme.ColorOf(colour));
    EXPECT_TRUE(play.FilledFrontCells().empty());
    // The state is held here: a loop over a part of a temporary would read it after it is gone.
    const auto state = play.State();
    for (const auto& face : state["board"])
        for (const auto& column : face)
            for (const auto& cell : column) EXPECT_EQ(cell.get<int>(), 0);

    play.Run("click playButton");
    play.Run("wait 2.6");
    play.Run("dev fill 2 0 0 3");
    for (auto [index, colour] : screens::HomeCubeColours::kDress) {
        const auto& cell = play.Board().Cells().LinkBlock()[std::size_t(index)].front();
        EXPECT_EQ(Drawn(play, index), theme.ColorOf(play.Board().Cells().ColorAt(cell[0], cell[1], cell[2])))
            << "block " << index << " drawn as the board holds it";
    }
}

}  // namespace
