#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace tutorial {

// The dark band behind the tutorial's instruction line, so the line reads over any colour of the cube; it is
// drawn exactly while the line is shown.
class TutorialTextBand : public engine::Component {
public:
    // The instruction line's object, whose shown state the band follows.
    engine::GameObject* line = nullptr;

    void Awake() override;
    void Update() override;

private:
    engine::Image* band = nullptr;
};

}  // namespace tutorial
