#pragma once

#include "engine/Component.h"

#include <string>

namespace services {

// Game events for the analytics back ends, which come with the analytics; until then nothing is sent.
class AnalyticsMgr : public engine::Component {
public:
    // The game was started.
    static void EventOpenApp();
    // The game screen was reached from the home screen.
    static void EventOpenGameScene();
    // A game ended with `iscore` points.
    static void EventGameOver(int iscore);
    // A finished game was left (home or retry) with `iscore` points.
    static void EventGameEnd(int iscore);
    // A game was left from the pause popup with `iscore` points.
    static void EventPauseHome(int iscore);
    // A rewarded advert of `zone` granted its reward.
    static void EventShowAds(const std::string& zone);
    // A button was pressed; `name` says which.
    static void EventClickButton(const std::string& name);
};

}  // namespace services
