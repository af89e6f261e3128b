#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace engine {
class Text;
}

namespace screens {

// The floating text that pops up the points just earned: once per placed figure (flying towards the score)
// and once per cleared face (sinking off the screen).
class ScoreText : public engine::Component {
public:
    // The label on the own object, taken once before the first frame.
    engine::Text* blockScoreText = nullptr;

    void Start() override;

    // Pops up "+score" and flies it towards the score; ends at `pos`, then back to rest.
    void ShowScore(int score, glm::vec2 pos);
    // Pops up "+score" for a cleared face and lets it shrink and sink away.
    void ShowScoreWhite(int score);
    // Back to rest: at (0, 0), scale 3, empty.
    void InitScore();

private:
    engine::Text* Label();
};

}  // namespace screens
