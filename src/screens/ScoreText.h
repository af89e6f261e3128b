#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace screens {

// The floating text that pops up the points of a placement or a cleared face. Its animation comes with
// the score displays; until then it shows nothing.
class ScoreText : public engine::Component {
public:
    // Pops up "+score" near `pos` (screen position of the placed figure's centre).
    void ShowScore(int score, glm::vec2 pos);
    // Pops up "+score" for a cleared face.
    void ShowScoreWhite(int score);
    // Puts the text back to rest, empty.
    void InitScore();
};

}  // namespace screens
