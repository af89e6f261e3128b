/*
 * Starts a first run, waits for the tutorial to show its figure, then steps frame by frame and
 * compares the world corners of each active brick with the screen's left and right edges. The
 * largest scale seen is kept as well, so that the check is known to have met the figure at its
 * full lifted size.
 */
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "play/FigureController.h"
#include "support/PlayScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using play_testing::PlayScene;

// The figure the hand drags in the first stage (four in a row from the left slot, lifted to twice its size) stays
// inside the screen all along the hand's loop, at every ratio.
TEST(TutorialFigureOnScreenTest, TheHandsFigureNeverReachesPastTheScreensSides) {
    struct Size {
        int width, height;
    };
    for (auto [w, h] : {Size{540, 960}, Size{540, 1170}, Size{720, 960}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        PlayScene play(w, h, PlayScene::Start::FirstRun);
        play.Run("click playButton");
        play.Run("wait 2.6");
        engine::GameObject* figure = play.Engine().GetScene().Find("figureTutorialCont");
        ASSERT_NE(figure, nullptr);
        int shownFrames = 0;
        float largest = 0.0f;
        // At 1/60 s a frame this is 4 s, longer than one 2.5 s loop of the hand.
        for (int frame = 0; frame < 240; ++frame) {
            play.Frames(1);
            if (!figure->ActiveInHierarchy()) continue;
            auto& transform = figure->GetTransform();
            largest = std::max(largest, transform.LocalScale().x);
            for (int i = 0; i < transform.ChildCount(); ++i) {
                auto* brick = dynamic_cast<engine::RectTransform*>(transform.GetChild(i));
                if (!brick || !brick->GetGameObject().ActiveSelf()) continue;
                // Counts bricks, not frames: four bricks in one frame add four. A count of zero
                // would mean that no corner was ever compared.
                ++shownFrames;
                for (const glm::vec3& corner : brick->GetWorldCorners()) {
                    ASSERT_GE(corner.x, -0.5f) << "frame " << frame;
                    ASSERT_LE(corner.x, float(w) + 0.5f) << "frame " << frame;
                }
            }
        }
        EXPECT_GT(shownFrames, 0) << "the hand showed the figure";
        EXPECT_NEAR(largest, 2.0f * play.Slot(0).BlockScale().x, 1e-4f) << "lifted exactly as a held figure is";
    }
}

}  // namespace
