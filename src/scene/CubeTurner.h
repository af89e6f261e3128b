#pragma once

#include "engine/Component.h"
#include "engine/Tween.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace scene {

// Turns the cube a quarter turn about the vertical axis with a short eased animation, and sounds a chime.
// A turn asked for while one runs starts from where the cube is and aims a further quarter on.
class CubeTurner : public engine::Component {
public:
    static constexpr float kTurnSeconds = 0.45f;

    // The cube to turn and what to play when a turn starts.
    void Setup(engine::Transform& cube, engine::AudioSource& source, std::shared_ptr<const engine::AudioClip> chime);

    // Starts a quarter turn.
    void Turn();

    // Quarter turns asked for so far.
    int Turns() const { return turns; }

    // True while the turn animation runs.
    bool Turning() const { return tween.IsActive(); }

private:
    engine::Transform* cube = nullptr;
    engine::AudioSource* source = nullptr;
    std::shared_ptr<const engine::AudioClip> chime;
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Tween tween;
    int turns = 0;
};

}  // namespace scene
