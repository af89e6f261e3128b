#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace standins {
class ReviewDialog;
}

namespace scene {

class UiKit;

// Builds the review prompt: a popup that asks for a rating under a row of five stars, with "rate" and "not
// now". It stands over every other popup and answers the back key itself.
class ReviewDialogBuilder {
public:
    // Builds the popup hidden over `canvas` and the object "reviewDialog" that runs it, and returns its dialog.
    static standins::ReviewDialog& Build(engine::Scene& scene, const UiKit& kit, engine::Transform& canvas);
};

}  // namespace scene
