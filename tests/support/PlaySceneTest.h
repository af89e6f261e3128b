#pragma once

#include "play/GameController.h"
#include "rotation/Cube.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

namespace play_testing {

// A test on the real game scene at 1080 x 1920, in a game, with its board and cube at hand and the scene's
// face and clock helpers under short names.
class PlaySceneTest : public ::testing::Test {
protected:
    PlayScene play{1080, 1920};
    board::Block& board = play.Board();
    rotation::Cube& cube = *play.Controller().cube;

    void FillFace(int face, int colour) { play.FillFace(face, colour); }
    bool FaceFree(int face) { return play.FaceFree(face); }
    void RunUntil(double time) { play.RunUntil(time); }
};

}  // namespace play_testing
