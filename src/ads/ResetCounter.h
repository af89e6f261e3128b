#pragma once

#include "engine/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace ads {

// The refreshes left in this game, as "2/2", "1/2" or "0/2" on the label of its own object.
class ResetCounter : public engine::Component {
public:
    // The text on this object, taken when it wakes.
    engine::Text* label = nullptr;

    // The refreshes left of the game's two, over two.
    static std::string Value();

    void Awake() override;
    void Update() override;
};

}  // namespace ads
