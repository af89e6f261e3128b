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
    // Where the face bonus pops up (a scene setting; the default lies under the score counter).
    glm::vec2 faceBonusStart{293.0f, 805.0f};
    // The figure score fades out over this many units as it comes within `fadeNear` units of the score it flies
    // to, so that it never lies over the counters (a scene setting; no fade while `fadeOver` is 0).
    float fadeNear = 0.0f;
    float fadeOver = 0.0f;
    // The points' font size (a scene setting).
    int fontSize = 60;

    void Start() override;

    // Pops up "+score" and flies it towards the score; ends at `pos`, then back to rest.
    void ShowScore(int score, glm::vec2 pos);
    // Pops up "+score" for a cleared face and lets it shrink and sink away.
    void ShowScoreWhite(int score);
    // Back to rest: at (0, 0), scale 3, empty.
    void InitScore();

    // Where the figure score flies to.
    static constexpr glm::vec2 kScoreTarget{293.0f, 845.0f};

private:
    engine::Text* Label();
    // Sets the label's opacity, keeping its colour.
    void SetAlpha(float alpha);
    // While the figure score flies, its opacity by how near the score it has come.
    void Fade();

    bool flying = false;
};

}  // namespace screens
