#pragma once

#include "scene/QuestionPopupBuilder.h"

namespace scene {

// Builds the question the back key asks on the home screen: quit the game, or stay.
class QuitPopupBuilder {
public:
    // Builds it hidden over `canvas`.
    static QuestionPopupBuilder::Question Build(const UiKit& kit, engine::Transform& canvas);
};

}  // namespace scene
