#pragma once

#include "scene/QuestionPopupBuilder.h"

namespace scene {

// Builds the notice of a newer version of the game: open the store to update, or leave it for later.
class UpdatePopupBuilder {
public:
    // Builds it hidden over `canvas`.
    static QuestionPopupBuilder::Question Build(const UiKit& kit, engine::Transform& canvas);
};

}  // namespace scene
