#include "screens/ScoreText.h"

namespace screens {

void ScoreText::ShowScore(int, glm::vec2) {}

void ScoreText::ShowScoreWhite(int) {}

void ScoreText::InitScore() {}

}  // namespace screens
