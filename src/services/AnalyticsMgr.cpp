#include "services/AnalyticsMgr.h"

namespace services {

void AnalyticsMgr::EventOpenApp() {}

void AnalyticsMgr::EventOpenGameScene() {}

void AnalyticsMgr::EventGameOver(int) {}

void AnalyticsMgr::EventGameEnd(int) {}

void AnalyticsMgr::EventPauseHome(int) {}

void AnalyticsMgr::EventShowAds(const std::string&) {}

void AnalyticsMgr::EventClickButton(const std::string&) {}

}  // namespace services
