#pragma once

#include "engine/Component.h"

#include <string>

namespace services {

// Game events for the analytics back ends, which come with the analytics; until then nothing is sent.
class AnalyticsMgr : public engine::Component {
public:
    // A game ended with `iscore` points.
    void EventGameOver(int iscore);
    // A button was pressed; `name` says which.
    void EventClickButton(const std::string& name);
};

}  // namespace services
